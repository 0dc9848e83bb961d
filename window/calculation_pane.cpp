// The calculation pane: a click lists who leaves in each round and puts the
// optimal step on top; a click during the listing stops it. The work runs in
// the click handler and lets pending events be handled every 100 rounds and
// every 100 steps of the search, so the window stays usable.

#include "arith/elimination_order.h"
#include "arith/optimal_step.h"
#include "platform/integer_text.h"
#include "platform/qt/application.h"
#include "platform/scope_exit.h"
#include "window/round_line.h"
#include "window/urundreim.h"

#include <algorithm>
#include <array>
#include <span>

using urundreim::Idle;

namespace {

constexpr std::int64_t kMinPersons = 2;
constexpr std::int64_t kMaxPersons = 20000;
constexpr std::int32_t kRoundsPerPause = kProgressInterval;

// The text of a field as a number, or the error the user is shown, which
// quotes the whole text.
std::int64_t StrToInt(const QString& text) {
    const auto value = ParseIntegerText(text.toStdString());
    if (!value) {
        throw platform::native::UserError(
            QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    }
    return *value;
}

QString Percent(std::int64_t counter, std::int64_t n) {
    return QStringLiteral("%1 %").arg(100 * counter / n);
}

QString RoundLineText(std::int32_t m, std::int64_t v) {
    const RoundLine line(m, v);
    const std::u16string_view text = line.Text();
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

void Pause() {
    platform::native::Application::Instance()->ProcessMessages();
}

} // namespace

void TFrundreim::Button1Click(QObject*) {
    if (!Idle) {
        Idle = true; // the running calculation stops at its next check
        return;
    }
    Liste->clear();
    Button1->setText(QStringLiteral("Stopp"));
    Idle = false;
    // Back at rest however the calculation ends, an error included.
    const platform::ScopeExit atRest([this] {
        Idle = true;
        Label1->SetCaption(QString());
        Button1->setText(QStringLiteral("Berechnung"));
    });

    const std::int64_t n = std::clamp(StrToInt(Edit1->text()), kMinPersons, kMaxPersons);
    Edit1->setText(QString::number(n));
    const std::int64_t k = std::max<std::int64_t>(StrToInt(Edit2->text()), 1);
    Edit2->setText(QString::number(k));
    Liste->addItem(QStringLiteral("Reihenfolge des Ausscheidens für Weite ") + Edit2->text());

    const EliminationOrder order(n, k);
    std::array<std::int64_t, kRoundsPerPause> leaving{};
    bool listing = true;
    for (std::int32_t first = 1; listing; first += kRoundsPerPause) {
        const auto count =
            static_cast<std::size_t>(std::min<std::int64_t>(kRoundsPerPause, n - first + 1));
        order.Rounds(first, std::span(leaving).first(count));
        for (std::size_t j = 0; j < count; ++j) {
            const std::int32_t m = first + static_cast<std::int32_t>(j);
            Liste->addItem(RoundLineText(m, leaving[j]));
            if (m % kRoundsPerPause == 0) {
                Label1->SetCaption(Percent(m, n));
                Pause();
            }
            if (m == n || Idle) {
                listing = false;
                break;
            }
        }
    }
    if (Idle) {
        return;
    }
    const auto step = OptimalStep(static_cast<std::int32_t>(n), [&](std::int32_t s) {
        Label1->SetCaption(Percent(s, n));
        Pause();
    });
    Liste->insertItem(0, QStringLiteral("Optimale Weite ") +
                             (step ? QString::number(*step) : QStringLiteral("-")));
    Liste->insertItem(1, QStringLiteral(" "));
}
