#pragma once
// The four face pictures (faces/pic1.bmp to pic4.bmp) as bitmap files built
// into the program: the plain face, the one that left, the chosen one, and
// the chosen one that left.

#include <cstdint>
#include <span>

// The bytes of picture `number` (1 to 4); empty for any other number.
std::span<const std::uint8_t> FaceBitmap(int number);
