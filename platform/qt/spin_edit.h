#pragma once
// The spin edit on Qt: an edit field with up and down buttons that follows
// the platform's spin rules (platform/spin_rules.h) for what it reads and
// writes, what typing may enter, and how a held button steps and repeats.

#include "platform/spin_rules.h"

#include <QAbstractSpinBox>
#include <QTimer>
#include <cstdint>

namespace platform {
class SpinEdit;
}

namespace platform::native {

class SpinEditWidget : public QAbstractSpinBox {
    Q_OBJECT
    // Qt's accessible spin box reads and sets the value through these names.
    Q_PROPERTY(int value READ Value WRITE SetValue)
    Q_PROPERTY(int minimum READ MinValue)
    Q_PROPERTY(int maximum READ MaxValue)
    Q_PROPERTY(int stepSize READ StepSize CONSTANT)
public:
    explicit SpinEditWidget(QWidget* parent);

    std::int32_t MinValue() const { return m_rules.MinValue(); }
    std::int32_t MaxValue() const { return m_rules.MaxValue(); }
    static constexpr std::int32_t StepSize() { return 1; }

    // The text as a number (SpinEdit::Value), and the value written clamped.
    std::int32_t Value() const;
    void SetValue(std::int64_t value);

    static constexpr int kInitialRepeatMs = HeldArrow::kInitialRepeatMs;
    static constexpr int kRepeatMs = HeldArrow::kRepeatMs;

protected:
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    QValidator::State validate(QString& input, int& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class platform::SpinEdit;

    int ButtonAt(const QPoint& pos) const; // +1 up, -1 down, 0 neither
    void StopRepeat();
    // Tells screen readers of a change of Value, whatever changed the text.
    void AnnounceValue();

    SpinRules m_rules;
    HeldArrow m_held;
    QPoint m_heldAt;
    QBasicTimer m_repeat;
    std::int32_t m_announcedValue = 0;
};

} // namespace platform::native
