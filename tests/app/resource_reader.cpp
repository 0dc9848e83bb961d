// Reads back what a Windows executable says about itself, as Explorer's
// properties do: its version information through the version API, and the
// supported Windows versions named in its manifest resource, and with an
// icon file how many of that icon's images the file carries as icon
// resources. Prints one "key=value" line each, in UTF-8, for a test script
// to compare.
//   resource_reader.exe FILE [ICON.ico]

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <cstdio>
#include <cwchar>
#include <fcntl.h>
#include <fstream>
#include <io.h>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace {

// Collects facts from the executable's resources without running it and writes them as key=value
// lines to standard output, while complaints go to standard error. wmain runs the version,
// manifest and icon checks one after the other, each opening the file for itself. Only the version
// check decides between exit codes 0 and 1, so failures of the others show just in missing or
// lower values. The output is converted to UTF-8 here and written as raw bytes, which relies on
// wmain having set the stream to binary first.
void Print(std::wstring_view key, std::wstring_view value) {
    const std::wstring line = std::wstring(key) + L"=" + std::wstring(value) + L"\n";
    // The first call only measures; the second fills a buffer of exactly that size. With the
    // length given explicitly, no terminating zero is counted or written.
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(), size,
                        nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

std::wstring Quad(DWORD high, DWORD low) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%u.%u.%u.%u", HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low));
    return text;
}

// False means there is no readable version block or no translation. A missing fixed part or a
// missing string only leaves out its line.
bool PrintVersion(const wchar_t* file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    if (size == 0) {
        std::fprintf(stderr, "no version information (error %lu)\n", GetLastError());
        return false;
    }
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(file, 0, size, block.data())) {
        return false;
    }
    // The queries below return pointers into the block, so it has to outlive every use of them.
    void* data = nullptr;
    UINT length = 0;
    if (VerQueryValueW(block.data(), L"\\", &data, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(data);
        Print(L"fixed.FileVersion", Quad(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
        Print(L"fixed.ProductVersion", Quad(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
    }
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &data, &length) ||
        length < 2 * sizeof(WORD)) {
        std::fprintf(stderr, "no translation\n");
        return false;
    }
    const auto* translation = static_cast<const WORD*>(data);
    wchar_t table[16];
    // The string table is named by language and code page in hex, four digits each: 0x0409 and
    // 0x04b0 give "040904b0". Only the first translation is used.
    std::swprintf(table, 16, L"%04x%04x", translation[0], translation[1]);
    Print(L"Translation", table);
    for (const wchar_t* key :
         {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
          L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        const std::wstring path = std::wstring(L"\\StringFileInfo\\") + table + L"\\" + key;
        if (VerQueryValueW(block.data(), path.c_str(), &data, &length) && length > 0) {
            // The length counts the terminating zero.
            const auto* value = static_cast<const wchar_t*>(data);
            // wcsnlen stops at the terminating zero but does not read past the reported length if
            // there is none.
            Print(key, std::wstring_view(value, wcsnlen(value, length)));
        }
    }
    return true;
}

// The Id of every supportedOS element of the manifest (resource 1 of type
// 24, RT_MANIFEST), in its order.
void PrintSupportedOs(const wchar_t* file) {
    HMODULE module =
        LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        return;
    }
    if (HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
        // The view points into the loaded module, so FreeLibrary has to wait until the last value
        // is printed.
        const std::string_view manifest(bytes, SizeofResource(module, resource));
        Print(L"manifest", L"1");
        // A plain text search, not an XML parser: it expects this very spelling and the Id in
        // double quotes. Elements without such an Id are skipped.
        for (std::size_t at = manifest.find("<supportedOS"); at != std::string_view::npos;
             at = manifest.find("<supportedOS", at + 1)) {
            const std::size_t end = manifest.find('>', at);
            const std::string_view element = manifest.substr(at, end - at);
            const std::size_t id = element.find("Id=\"");
            if (id == std::string_view::npos) {
                continue;
            }
            const std::size_t close = element.find('"', id + 4);
            // The 4 is the length of Id=" itself. In <supportedOS Id="{abc}"/> id is 13 and close
            // is 22, so the value starts at 17 and has 22 - 13 - 4 = 5 characters.
            const std::string_view value = element.substr(id + 4, close - id - 4);
            Print(L"supportedOS", std::wstring(value.begin(), value.end()));
        }
    }
    FreeLibrary(module);
}

// The images of an icon file, each as its bytes (a bitmap or a PNG), which
// are what a program's icon resources hold.
std::vector<std::string> IconImages(const wchar_t* path) {
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Little-endian, whatever the sign of char: the bytes 10 01 (hex) give 0x0110. at() throws
    // when a read goes past the end of the file.
    const auto word = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(file.at(at))) |
               static_cast<unsigned>(static_cast<unsigned char>(file.at(at + 1))) << 8;
    };
    const auto dword = [&](std::size_t at) { return word(at) | word(at + 2) << 16; };
    std::vector<std::string> images;
    // An icon file starts with a 6-byte header, with type 1 for icons at offset 2 and the number
    // of images at offset 4. A file that cannot be opened reads as empty and ends here too.
    if (file.size() < 6 || word(2) != 1) {
        return images;
    }
    for (unsigned i = 0; i < word(4); ++i) {
        // Directory entries take 16 bytes each, with the image's size at 8 and its file offset at
        // 12. For the second image the entry starts at 22, so they are read at 30 and 34.
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        images.push_back(file.substr(dword(entry + 12), dword(entry + 8)));
    }
    return images;
}

void PrintIconMatches(const wchar_t* file, const wchar_t* icon) {
    const std::vector<std::string> images = IconImages(icon);
    HMODULE module =
        LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    std::vector<std::string> resources;
    if (module) {
        EnumResourceNamesW(
            module, MAKEINTRESOURCEW(3),
            [](HMODULE from, LPCWSTR type, LPWSTR name, LONG_PTR found) -> BOOL {
                HRSRC resource = FindResourceW(from, name, type);
                const auto* bytes =
                    static_cast<const char*>(LockResource(LoadResource(from, resource)));
                reinterpret_cast<std::vector<std::string>*>(found)->emplace_back(
                    bytes, SizeofResource(from, resource));
                // TRUE goes on to the next resource.
                return TRUE;
            },
            reinterpret_cast<LONG_PTR>(&resources));
        FreeLibrary(module);
    }
    int matched = 0;
    for (const std::string& image : images) {
        for (const std::string& resource : resources) {
            if (resource == image) {
                ++matched;
                // An image counts once, however many resources equal it. The order of the
                // resources plays no part.
                break;
            }
        }
    }
    // Reads "3/4" when one of four images is missing. If the executable cannot be loaded, the
    // first number is 0.
    Print(L"iconImages", std::to_wstring(matched) + L"/" + std::to_wstring(images.size()));
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: resource_reader FILE [ICON.ico]\n");
        return 2;
    }
    // In text mode the runtime would turn each "\n" into "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    const bool version = PrintVersion(argv[1]);
    // Runs even when the version check failed, so the script still gets the remaining lines.
    PrintSupportedOs(argv[1]);
    if (argc == 3) {
        PrintIconMatches(argv[1], argv[2]);
    }
    return version ? 0 : 1;
}
