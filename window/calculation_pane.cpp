// The calculation pane: a click lists who leaves in each round and puts the
// optimal step on top; a click during the listing stops it. The work runs in
// the click handler and lets pending messages be handled every 100 rounds
// and every 100 steps of the search, so the window stays usable.

#include "arith/elimination_order.h"
#include "arith/optimal_step.h"
#include "platform/application.h"
#include "platform/integer_text.h"
#include "platform/scope_exit.h"
#include "platform/user_error.h"
#include "window/round_line.h"
#include "window/urundreim.h"

#include <algorithm>
#include <array>
#include <span>

using platform::Text;
using platform::ToText;
using urundreim::Idle;

namespace {

constexpr std::int64_t kMinPersons = 2;
constexpr std::int64_t kMaxPersons = 20000;
constexpr std::int32_t kRoundsPerPause = kProgressInterval;

// The text of a field as a number, or the error the user is shown, which
// quotes the whole text.
std::int64_t StrToInt(const Text& text) {
    const auto value = ParseIntegerText(text);
    if (!value) {
        throw platform::UserError(u"'" + text + u"' ist kein gültiger Integerwert");
    }
    return *value;
}

Text Percent(std::int64_t counter, std::int64_t n) {
    return ToText(100 * counter / n) + u" %";
}

void Pause() {
    platform::Application::Instance()->ProcessMessages();
}

} // namespace

void TFrundreim::Button1Click(platform::Control*) {
    if (!Idle) {
        Idle = true; // the running calculation stops at its next check
        return;
    }
    Liste->Clear();
    Button1->SetCaption(u"Stopp");
    Idle = false;
    // Back at rest however the calculation ends, an error included.
    const platform::ScopeExit atRest([this] {
        Idle = true;
        Label1->SetCaption(Text());
        Button1->SetCaption(u"Berechnung");
    });

    const std::int64_t n = std::clamp(StrToInt(Edit1->GetText()), kMinPersons, kMaxPersons);
    Edit1->SetText(ToText(n));
    const std::int64_t k = std::max<std::int64_t>(StrToInt(Edit2->GetText()), 1);
    Edit2->SetText(ToText(k));
    Liste->Add(u"Reihenfolge des Ausscheidens für Weite " + Edit2->GetText());

    const EliminationOrder order(n, k);
    std::array<std::int64_t, kRoundsPerPause> leaving{};
    bool listing = true;
    for (std::int32_t first = 1; listing; first += kRoundsPerPause) {
        const auto count =
            static_cast<std::size_t>(std::min<std::int64_t>(kRoundsPerPause, n - first + 1));
        order.Rounds(first, std::span(leaving).first(count));
        for (std::size_t j = 0; j < count; ++j) {
            const std::int32_t m = first + static_cast<std::int32_t>(j);
            Liste->Add(RoundLine(m, leaving[j]).Text());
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
    Liste->Insert(0, u"Optimale Weite " + (step ? ToText(*step) : Text(u"-")));
    Liste->Insert(1, u" ");
}
