#pragma once
// The edit field on Qt: a QLineEdit that takes text of any length, a long paste
// included, and stays quick with it. Qt's line edit shapes its whole text for
// every paint, the caret's blink included; past kLongText characters the
// field lays out only kShownCharacters around the caret, paints that part as
// Qt's field would paint the whole text, and maps the mouse to it. Every
// character stays in the text, and clicks, keys and scrolling act as in Qt's
// field at any length, for either writing direction.

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPoint>
#include <QTextLayout>

namespace platform::native {

class EditWidget : public QLineEdit {
public:
    EditWidget(const QString& text, QWidget* parent);

    static constexpr int kLongText = 4096;
    // Characters laid out around the caret; more than the field can show at once.
    static constexpr qsizetype kShownCharacters = 512;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    bool IsLong() const { return text().size() > kLongText; }
    // Where the text stands in the field, and the part of it shown there.
    QRect LineRect() const;
    void LayOutShownPart();
    int PositionAt(int x);
    void SelectWordAt(int position);
    // The caret shows anew, and blinks at the desktop's pace from there.
    void RestartBlink();

    QTextLayout m_shown;    // the shown part of the text, one line
    qsizetype m_first = 0;  // the shown part's first character in the text
    int m_scroll = 0;       // the shown part's x at the line's left edge
    int m_caretX = 0;       // where the caret stood on the line when last laid out
    qsizetype m_caret = 0;  // and at which character
    bool m_laidOut = false; // whether those two tell anything yet
    qsizetype m_anchor = 0; // where a drag with the mouse began
    QElapsedTimer m_wordAt; // since the last double-click, for a triple-click
    QPoint m_wordClick;     // where that double-click was
    QBasicTimer m_blink;    // the caret's blink while the text is long
    bool m_caretOn = true;  // and its phase
    bool m_rightToLeft = false;
    bool m_directionKnown = false; // whether m_rightToLeft fits the text
};

} // namespace platform::native
