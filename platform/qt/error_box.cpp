#include "platform/qt/error_box.h"

#include "platform/error_box_text.h"
#include "platform/qt/conversions.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace platform::native {
namespace {

// The label's least width and the box's least height for a text, as
// QMessageBox lays itself out when shown: without word wrap first.
QSize LeastSize(QMessageBox& box, QLabel& label, const QString& text) {
    label.setWordWrap(false);
    label.setText(text);
    box.layout()->activate();
    return box.layout()->totalMinimumSize();
}

} // namespace

ErrorBox::ErrorBox(const QString& title, const QString& message)
    : QMessageBox(QMessageBox::Critical, title, QString(), QMessageBox::Ok), m_message(message) {
    // The message may quote what the user typed: show it as it is, never as
    // markup.
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
    setText(FittedText());
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

// QMessageBox grows with its text, as wide as a word is long and as high as
// its lines, and a million characters take it many seconds to lay out; so a
// message that would not fit is laid out here, measuring only what is shown.
QString ErrorBox::FittedText() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) {
        return m_message;
    }
    ensurePolished();
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active ? active->screen() : this->screen();
    const QRect area = screen->availableGeometry();
    const QFontMetrics metrics(label->font());

    // QMessageBox wraps its text at blanks once it is wider than the soft
    // limit, and lets a word grow the box up to the hard one; beyond that it
    // cuts lines off. Lines laid out here stay within the soft limit, so
    // that it shows them as they are.
    const int softLimit = std::min(area.width() / 2, 500);
    const int hardLimit = area.width() <= 1024 ? area.width() : std::min(area.width() - 480, 1000);
    const QString probe(std::max(1, softLimit / 2 / std::max(1, metrics.horizontalAdvance(u'x'))),
                        u'x');
    const int besideText =
        LeastSize(*this, *label, probe).width() - metrics.horizontalAdvance(probe);
    // Room for rounding, as the lines are measured a character at a time.
    const int rounding = metrics.horizontalAdvance(u'x');
    const int maxWidth = softLimit - besideText - rounding;

    const auto lines = [](int count) {
        return QStringList(count, QStringLiteral("x")).join(u'\n');
    };
    const int tenLines = LeastSize(*this, *label, lines(10)).height();
    const int lineHeight =
        std::max(1, (LeastSize(*this, *label, lines(20)).height() - tenLines) / 10);
    const int aroundLines = tenLines - 10 * lineHeight;
    // The window manager's frame, as it frames the window the box belongs to.
    const int frame = active ? active->frameGeometry().height() - active->height() : 0;
    const int maxLines = (area.height() - frame - aroundLines - lineHeight) / lineHeight;

    QHash<char32_t, int> widths;
    const platform::CharWidth width = [&](char32_t c) {
        auto known = widths.constFind(c);
        if (known == widths.cend()) {
            const QString one = c > 0xFFFF ? QString::fromUcs4(&c, 1) : QString(QChar(char16_t(c)));
            known = widths.insert(c, metrics.horizontalAdvance(one));
        }
        return *known;
    };
    const std::u16string_view message(reinterpret_cast<const char16_t*>(m_message.utf16()),
                                      static_cast<std::size_t>(m_message.size()));
    const platform::BoxText laidOut = platform::LayOutBoxText(message, maxWidth, maxLines, width);
    label->setText(QString());
    // What QMessageBox shows well is left to it: no more lines than fit, even
    // with its words cut at the soft limit, and no word beyond the hard one.
    const bool qtFits =
        !laidOut.elided &&
        (laidOut.fitsAsItIs ||
         platform::LayOutBoxText(message, hardLimit - besideText - rounding, maxLines, width)
             .fitsAsItIs);
    return qtFits ? m_message : ToQString(laidOut.shown);
}

QString ErrorBox::CopyText() const {
    QString button = QStringLiteral("OK");
    if (const QAbstractButton* ok = QMessageBox::button(QMessageBox::Ok)) {
        button = ok->text().remove(u'&');
    }
    return ToQString(platform::BoxCopyText(FromQString(windowTitle()), FromQString(m_message),
                                           FromQString(button), u"\n"));
}

// Ctrl+C wherever the focus is in the box, its label's selection included:
// the whole message, not the part shown.
bool ErrorBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(CopyText());
        return true;
    }
    return QMessageBox::eventFilter(watched, event);
}

void ErrorBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(CopyText());
        return;
    }
    QMessageBox::keyPressEvent(event);
}

} // namespace platform::native
