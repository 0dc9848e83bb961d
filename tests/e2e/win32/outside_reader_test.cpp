// The Windows program read and written from another process, as a tester or
// a screen reader does: its fields take a million characters through the EDIT
// messages, give every one of them back, and the window keeps answering
// WM_NULL about as soon as with its starting texts.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using Milliseconds = std::chrono::milliseconds;
constexpr UINT kPatienceMs = 60000;

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The name the backend gives each control, as a global atom on its window.
std::wstring NameOf(HWND window) {
    const auto atom =
        static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"Rundreim.Name")));
    wchar_t name[64] = {};
    if (atom) {
        GlobalGetAtomNameW(atom, name, 64);
    }
    return name;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    EXPECT_NE(SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kPatienceMs,
                                  &result),
              0)
        << "message " << message;
    return static_cast<LRESULT>(result);
}

std::wstring TextOf(HWND window) {
    const auto length = static_cast<std::size_t>(Send(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied = static_cast<std::size_t>(
        Send(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data())));
    text.resize(copied);
    return text;
}

// How long the window takes to answer WM_NULL.
Milliseconds Answer(HWND window) {
    const auto sent = std::chrono::steady_clock::now();
    Send(window, WM_NULL, 0, 0);
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - sent);
}

// The program, started from its path on Linux (wine's drive Z).
class OutsideReader : public testing::Test {
protected:
    void SetUp() override {
        const char* program = std::getenv("RUNDREIM_WINDOWS_PROGRAM");
        ASSERT_NE(program, nullptr) << "RUNDREIM_WINDOWS_PROGRAM names the program";
        std::wstring command = L"\"Z:";
        for (const char* c = program; *c; ++c) {
            command += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
        }
        command += L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &m_process));
        WaitForInputIdle(m_process.hProcess, kPatienceMs);
        for (int tries = 0; tries < 600 && !m_form; ++tries) {
            HWND form = nullptr;
            while ((form = FindWindowExW(nullptr, form, L"Rundreim.Form", nullptr)) != nullptr) {
                DWORD process = 0;
                GetWindowThreadProcessId(form, &process);
                if (process == m_process.dwProcessId && IsWindowVisible(form)) {
                    m_form = form;
                }
            }
            Sleep(50);
        }
        ASSERT_NE(m_form, nullptr);
        EnumChildWindows(
            m_form,
            [](HWND child, LPARAM self) {
                reinterpret_cast<OutsideReader*>(self)->m_controls.push_back(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
    }
    void TearDown() override {
        if (m_process.hProcess) {
            if (m_form) {
                PostMessageW(m_form, WM_CLOSE, 0, 0);
            }
            if (WaitForSingleObject(m_process.hProcess, kPatienceMs) != WAIT_OBJECT_0) {
                TerminateProcess(m_process.hProcess, 1);
            }
            DWORD code = 1;
            GetExitCodeProcess(m_process.hProcess, &code);
            EXPECT_EQ(code, 0u);
            CloseHandle(m_process.hThread);
            CloseHandle(m_process.hProcess);
        }
    }
    // The text field of a named control: the control itself, or for a spin
    // edit the field inside it.
    HWND Field(const std::wstring& name) const {
        for (HWND control : m_controls) {
            if (NameOf(control) == name) {
                if (ClassOf(control) == L"Rundreim.Edit") {
                    return control;
                }
                return FindWindowExW(control, nullptr, L"Rundreim.Edit", nullptr);
            }
        }
        return nullptr;
    }

    PROCESS_INFORMATION m_process{};
    HWND m_form = nullptr;
    std::vector<HWND> m_controls;
};

TEST_F(OutsideReader, aMillionCharactersInEachFieldStayWholeAndTheWindowAnswers) {
    // The slowest of a few answers with the starting texts.
    Milliseconds baseline{0};
    for (int i = 0; i < 5; ++i) {
        baseline = std::max(baseline, Answer(m_form));
    }
    const Milliseconds allowed = 20 * baseline + Milliseconds(500);
    for (const wchar_t* name : {L"Edit1", L"Edit2", L"SpinEdit1", L"SpinEdit2"}) {
        HWND field = Field(name);
        ASSERT_NE(field, nullptr) << name;
        std::wstring text(1000000, L'9');
        text.front() = L'1';
        text.back() = L'2';
        Send(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        EXPECT_LE(Answer(m_form), allowed) << name;
        EXPECT_TRUE(TextOf(field) == text) << name;

        // Typed at the end, replaced in the middle, redrawn: still answering.
        Send(field, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
        Send(field, WM_CHAR, L'3', 1);
        Send(field, EM_SETSEL, 500000, 500002);
        Send(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"45"));
        RedrawWindow(field, nullptr, nullptr, RDW_INVALIDATE);
        EXPECT_LE(Answer(m_form), allowed) << name;
        DWORD start = 0;
        DWORD end = 0;
        Send(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 500002u) << name;
        EXPECT_EQ(end, 500002u) << name;
        text += L'3';
        text.replace(500000, 2, L"45");
        EXPECT_TRUE(TextOf(field) == text) << name;
    }
    std::printf("slowest answer at the start: %lld ms\n", static_cast<long long>(baseline.count()));
}

} // namespace
