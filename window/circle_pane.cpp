// The circle pane: the plain circle on every paint, a press that chooses a
// person and plays the game on the circle, and the reset.

#include "arith/circle_sequence.h"
#include "circle/circle_painting.h"
#include "window/urundreim.h"

#include <algorithm>

using urundreim::ChosenIndex;
using urundreim::Geometry;

namespace {

// A typed value the spin edit has not yet brought into range is held to its
// range here, as leaving the field would: the circle never sees a count
// below 1 or a step that runs out of 32 bits.
std::int32_t HeldToRange(const platform::native::SpinEdit& spinEdit) {
    return std::clamp(spinEdit.Value(), spinEdit.MinValue(), spinEdit.MaxValue());
}

} // namespace

void TFrundreim::Formshow(QObject* Sender) {
    Rx1C(Sender);
}

void TFrundreim::Rx1C(QObject*) {
    PaintCircle(Paintbox->GetCanvas(), Geometry, HeldToRange(*SpinEdit1),
                QSize(Paintbox->width(), Paintbox->height()), pic1->Picture());
}

void TFrundreim::I12MD(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    Rx1C(Sender);
    ChosenIndex = Geometry.PersonAtPoint(X, Y, HeldToRange(*SpinEdit1));
    DrawFace(Paintbox->GetCanvas(), Geometry, ChosenIndex, pic3->Picture());
    Go();
}

void TFrundreim::Go() {
    Memo1->clear();
    const std::int32_t chosen = ChosenIndex + 1;
    CircleSequence game;
    game.Start(HeldToRange(*SpinEdit1), HeldToRange(*SpinEdit2));
    for (std::int32_t round = game.Remaining(); round > 1; --round) {
        const std::int32_t p = game.NextOut();
        if (p == chosen) {
            DrawFace(Paintbox->GetCanvas(), Geometry, p - 1, pic4->Picture());
            Memo1->appendPlainText(QStringLiteral(" "));
            Memo1->appendPlainText(QStringLiteral("Pech!, Person %1 ist aus!").arg(p));
            Memo1->appendPlainText(QStringLiteral(" "));
        } else {
            DrawFace(Paintbox->GetCanvas(), Geometry, p - 1, pic2->Picture());
            Memo1->appendPlainText(QStringLiteral("%1 ist aus!").arg(p));
        }
        Update();
    }
    const std::int32_t w = game.Winner();
    Memo1->appendPlainText(QStringLiteral(" "));
    Memo1->appendPlainText(QStringLiteral("Nummer %1 ist der Gewinner").arg(w));
    if (w == chosen) {
        Memo1->appendPlainText(QStringLiteral("Richtig gewählt!"));
    }
}

void TFrundreim::D8C(QObject* Sender) {
    Memo1->clear();
    Rx1C(Sender);
}
