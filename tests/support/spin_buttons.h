#pragma once
// Where a spin box's arrow buttons are, as its style places them.

#include <QAbstractSpinBox>
#include <QPoint>
#include <QStyle>
#include <QStyleOptionSpinBox>

// The middle of the up or down button (QStyle::SC_SpinBoxUp, SC_SpinBoxDown),
// in the spin box's own coordinates.
inline QPoint SpinButtonCentre(const QAbstractSpinBox& spin, QStyle::SubControl button) {
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.buttonSymbols = spin.buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return spin.style()->subControlRect(QStyle::CC_SpinBox, &option, button, &spin).center();
}
