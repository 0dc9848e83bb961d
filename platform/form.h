#pragma once
// A top-level window of fixed client size with a system menu and a close
// button only. It owns the controls created on it for its whole life.
// Showing runs its show handler first, then centres its outer frame on the
// screen; closing it asks the application to terminate and leaves it on
// screen until the loop ends. Whatever the window system uncovers is painted
// again.

#include "platform/control.h"
#include "platform/font.h"
#include "platform/layout.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Form : public Control {
public:
    Form(const Text& caption, Size clientSize);
    ~Form() override;

    // A control owned by the form, made with the given arguments (the first
    // of which names its parent).
    template <typename Kind, typename... Args> Kind* Create(Args&&... args) {
        auto control = std::make_unique<Kind>(std::forward<Args>(args)...);
        Kind* created = control.get();
        m_controls.push_back(std::move(control));
        return created;
    }

    Text Caption() const;
    // The client area, in its own coordinates.
    Rect ClientRect() const;
    // The font of the form and of every control on it.
    void SetFont(const Font& font);
    // The keyboard order, round and round.
    void SetTabOrder(std::initializer_list<Control*> order);

    void OnShow(std::function<void()> handler) { m_onShow = std::move(handler); }
    // Show handler, centring, then visible.
    void ShowCentred();
    // Carries out at once a repaint that is pending for the window, and
    // nothing else.
    void Update();

protected:
    void RunShowHandler() {
        if (m_onShow) {
            m_onShow();
        }
    }

private:
    std::vector<std::unique_ptr<Control>> m_controls;
    std::function<void()> m_onShow;
};

} // namespace platform
