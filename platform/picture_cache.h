#pragma once
// What a canvas makes of a picture for one device size (an enlarged image, a
// bitmap), made once and found again by the picture's pixels. Never by the
// address of the pixels: a new picture may come to lie where an old one lay,
// and would be drawn as the old one.

#include "platform/geometry.h"
#include "platform/picture.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

template <typename Made> class PictureCache {
public:
    // A handful of pictures at one or two sizes each: a short list will do,
    // and when it is full it starts over.
    static constexpr std::size_t kCapacity = 16;

    // What was made of this picture for this device size; `make()` makes it
    // when nothing was. The reference holds until the next call.
    template <typename Make> Made& Find(const Picture& picture, Size device, Make&& make) {
        for (Entry& known : m_entries) {
            if (known.device == device && known.picture == picture) {
                return known.made;
            }
        }
        if (m_entries.size() >= kCapacity) {
            m_entries.clear();
        }
        m_entries.push_back({picture, device, std::forward<Make>(make)()});
        return m_entries.back().made;
    }

    std::size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        Picture picture;
        Size device;
        Made made;
    };
    std::vector<Entry> m_entries;
};

} // namespace platform
