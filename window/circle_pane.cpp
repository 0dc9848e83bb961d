// The circle pane: the plain circle on every paint, a press that chooses a
// person and plays the game on the circle, and the reset.

#include "arith/circle_sequence.h"
#include "circle/circle_painting.h"
#include "window/urundreim.h"

#include <algorithm>

using platform::ToText;
using urundreim::ChosenIndex;
using urundreim::Geometry;

namespace {

// A typed value the spin edit has not yet brought into range is held to its
// range here, as leaving the field would: the circle never sees a count
// below 1 or a step that runs out of 32 bits.
std::int32_t HeldToRange(const platform::SpinEdit& spinEdit) {
    return std::clamp(spinEdit.Value(), spinEdit.MinValue(), spinEdit.MaxValue());
}

} // namespace

void TFrundreim::Formshow(platform::Control* Sender) {
    Rx1C(Sender);
}

void TFrundreim::Rx1C(platform::Control*) {
    PaintCircle(Paintbox->GetCanvas(), Geometry, HeldToRange(*SpinEdit1),
                Paintbox->Bounds().Extent(), pic1->Picture());
}

void TFrundreim::I12MD(platform::Control* Sender, platform::MouseButton, platform::ShiftState,
                       int X, int Y) {
    Rx1C(Sender);
    ChosenIndex = Geometry.PersonAtPoint(X, Y, HeldToRange(*SpinEdit1));
    DrawFace(Paintbox->GetCanvas(), Geometry, ChosenIndex, pic3->Picture());
    Go();
}

void TFrundreim::Go() {
    Memo1->Clear();
    const std::int32_t chosen = ChosenIndex + 1;
    CircleSequence game;
    game.Start(HeldToRange(*SpinEdit1), HeldToRange(*SpinEdit2));
    for (std::int32_t round = game.Remaining(); round > 1; --round) {
        const std::int32_t p = game.NextOut();
        if (p == chosen) {
            DrawFace(Paintbox->GetCanvas(), Geometry, p - 1, pic4->Picture());
            Memo1->Append(u" ");
            Memo1->Append(u"Pech!, Person " + ToText(p) + u" ist aus!");
            Memo1->Append(u" ");
        } else {
            DrawFace(Paintbox->GetCanvas(), Geometry, p - 1, pic2->Picture());
            Memo1->Append(ToText(p) + u" ist aus!");
        }
        Update();
    }
    const std::int32_t w = game.Winner();
    Memo1->Append(u" ");
    Memo1->Append(u"Nummer " + ToText(w) + u" ist der Gewinner");
    if (w == chosen) {
        Memo1->Append(u"Richtig gewählt!");
    }
}

void TFrundreim::D8C(platform::Control* Sender) {
    Memo1->Clear();
    Rx1C(Sender);
}
