#include "input_support.h"

#include "backend_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

using Milliseconds = std::chrono::milliseconds;

void Settle() {
    WaitFor(
        [] {
            HandlePending();
            return (HIWORD(GetQueueStatus(QS_ALLINPUT)) &
                    (QS_KEY | QS_MOUSEBUTTON | QS_MOUSEMOVE | QS_POSTMESSAGE)) == 0;
        },
        5000);
    HandlePending();
}

void Press(std::initializer_list<WORD> chord) {
    std::vector<INPUT> inputs;
    for (const WORD key : chord) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = std::rbegin(chord); key != std::rend(chord); ++key) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Settle();
}

void Mouse(DWORD press) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = press;
    inputs[1].mi.dwFlags = press << 1; // the matching release
    SendInput(2, inputs, sizeof(INPUT));
    Settle();
}

std::pair<DWORD, DWORD> Selection(HWND window) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

void Select(HWND window, int anchor, int caret) {
    SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(anchor), caret);
}

std::optional<std::wstring> ClipboardText() {
    std::optional<std::wstring> text;
    if (!OpenClipboard(nullptr)) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void SetClipboard(const std::optional<std::wstring>& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (text) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text->size() + 1) * sizeof(wchar_t));
        auto* chars = static_cast<wchar_t*>(GlobalLock(memory));
        text->copy(chars, text->size());
        chars[text->size()] = L'\0';
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
    }
    CloseClipboard();
}

void MovePointerTo(POINT point) {
    SetCursorPos(point.x, point.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof input);
    Settle();
}

AnswerWatch::AnswerWatch(HWND window)
    : m_thread([this, window] {
          while (!m_stop) {
              const auto sent = std::chrono::steady_clock::now();
              DWORD_PTR result = 0;
              SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
              const auto waited =
                  std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - sent);
              m_slowest = std::max(m_slowest.load(), waited.count());
              Sleep(5);
          }
          m_done = true;
      }) {}

Milliseconds AnswerWatch::Stop() {
    m_stop = true;
    WaitFor([this] { return m_done.load(); }, 120000);
    m_thread.join();
    return Milliseconds(m_slowest.load());
}
