#pragma once
// A single-line edit field that takes text of any length, a long paste
// included, and stays quick with it. Qt's line edit shapes its whole text for
// every paint, the caret's blink included; past kLongText characters the
// field paints only the part around the caret, and maps the mouse to that
// part. Every character stays in the text.

#include <QLineEdit>
#include <QTextLayout>

namespace platform::native {

class Edit : public QLineEdit {
public:
    Edit(const QString& text, QWidget* parent);

    static constexpr int kLongText = 4096;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool IsLong() const { return text().size() > kLongText; }
    // Where the text stands in the field, and the part of it shown there.
    QRect LineRect() const;
    void LayOutShownPart();
    int PositionAt(int x);

    QTextLayout m_shown;    // the shown part of the text, one line
    qsizetype m_first = 0;  // the shown part's first character in the text
    qsizetype m_anchor = 0; // where a drag with the mouse began
};

} // namespace platform::native
