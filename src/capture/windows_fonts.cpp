/*
 * Gathers the installed fonts from two sources into one list and answers queries about them. The
 * list is built on first use: the faces of DirectWrite's collection come first, then the bitmap
 * faces FreeType finds in the files the registry names. Matching a family goes to DirectWrite
 * directly and does not read that list, but both paths share one factory and collection and turn a
 * font into a file and face index by the same helper. Failures are not reported: a font that
 * cannot be resolved is left out, and a query that fails gives an empty result.
 */
#include "capture/windows_fonts.h"

#include "capture/face_facts.h"
#include "capture/font_file_bytes.h"
#include "capture/freetype_handles.h"
#include "model/windows_text.h"

#include <algorithm>
#include <cwctype>
#include <dwrite.h>
#include <mutex>
#include <windows.h>

namespace zw {

namespace {

// A COM pointer that releases what it holds.
template <typename T> class Com {
  public:
    Com() = default;
    ~Com() { reset(); }
    // A copy would hold the same pointer without a reference of its own, and the two destructors
    // would release it twice.
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    // For out-parameters: the old object is released first, so the callee writes into a null
    // pointer and the reference it hands over is owned here.
    T** put() {
        reset();
        return &p_;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() {
        if (p_ != nullptr) {
            p_->Release();
            p_ = nullptr;
        }
    }

  private:
    T* p_ = nullptr;
};

// The factory and the system's collection, made once and kept: DirectWrite scans the
// installed fonts when the collection is first asked for.
struct DirectWrite {
    Com<IDWriteFactory> factory;
    Com<IDWriteFontCollection> collection;
};

DirectWrite& Fonts() {
    // Allocated and never deleted, so no COM release runs while the process shuts down. A failure
    // is kept as well: the collection then stays null for good, which is why callers test it.
    static DirectWrite* const fonts = [] {
        auto* made = new DirectWrite;
        if (SUCCEEDED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                          reinterpret_cast<IUnknown**>(made->factory.put())))) {
            made->factory->GetSystemFontCollection(made->collection.put(), FALSE);
        }
        return made;
    }();
    return *fonts;
}

// The English name where there is one, else the first.
std::string NameOf(IDWriteLocalizedStrings* names) {
    if (names == nullptr || names->GetCount() == 0) {
        return {};
    }
    UINT32 index = 0;
    BOOL found = FALSE;
    // The call can succeed without finding the locale, so both the result and the flag count;
    // index 0 exists because an empty list has already returned.
    if (FAILED(names->FindLocaleName(L"en-us", &index, &found)) || !found) {
        index = 0;
    }
    UINT32 length = 0;
    if (FAILED(names->GetStringLength(index, &length))) {
        return {};
    }
    // The length leaves out the terminator, but GetString needs room for it: for "Arial" the
    // length is 5, the buffer 6, and the resize below cuts it back to 5.
    std::wstring name(length + 1, L'\0');
    if (FAILED(names->GetString(index, name.data(), length + 1))) {
        return {};
    }
    name.resize(length);
    return Utf8Of(name);
}

std::string FamilyNameOf(IDWriteFontFamily* family) {
    Com<IDWriteLocalizedStrings> names;
    if (FAILED(family->GetFamilyNames(names.put()))) {
        return {};
    }
    return NameOf(names.get());
}

// The file and face index of a font of the collection; nothing for a font that is not
// a local file (a font of a cloud collection).
std::optional<WindowsFace> FaceOf(IDWriteFont* font) {
    Com<IDWriteFontFace> face;
    if (FAILED(font->CreateFontFace(face.put()))) {
        return std::nullopt;
    }
    UINT32 files = 0;
    // With a null array the call only reports how many files the face has. The next call writes
    // one pointer per file and there is room for just one, so a face spread over several files
    // must stop here.
    if (FAILED(face->GetFiles(&files, nullptr)) || files != 1) {
        return std::nullopt;
    }
    Com<IDWriteFontFile> file;
    if (FAILED(face->GetFiles(&files, file.put()))) {
        return std::nullopt;
    }
    // The key belongs to the font file object, so `file` has to stay alive until the path has been
    // read.
    const void* key = nullptr;
    UINT32 keySize = 0;
    Com<IDWriteFontFileLoader> loader;
    Com<IDWriteLocalFontFileLoader> local;
    if (FAILED(file->GetReferenceKey(&key, &keySize)) || FAILED(file->GetLoader(loader.put())) ||
        FAILED(loader->QueryInterface(__uuidof(IDWriteLocalFontFileLoader),
                                      reinterpret_cast<void**>(local.put())))) {
        return std::nullopt;
    }
    UINT32 length = 0;
    if (FAILED(local->GetFilePathLengthFromKey(key, keySize, &length))) {
        return std::nullopt;
    }
    std::wstring path(length + 1, L'\0');
    if (FAILED(local->GetFilePathFromKey(key, keySize, path.data(), length + 1))) {
        return std::nullopt;
    }
    path.resize(length);
    // The family is left empty for the caller to fill in, and `scalable` keeps its default of
    // true.
    WindowsFace found;
    found.file = Utf8Of(path);
    found.index = static_cast<long>(face->GetIndex());
    found.weight = static_cast<int>(font->GetWeight());
    found.italic = font->GetStyle() != DWRITE_FONT_STYLE_NORMAL;
    found.condensed = font->GetStretch() != DWRITE_FONT_STRETCH_NORMAL;
    return found;
}

void AddDirectWriteFaces(std::vector<WindowsFace>& faces) {
    IDWriteFontCollection* collection = Fonts().collection.get();
    if (collection == nullptr) {
        return;
    }
    for (UINT32 f = 0; f < collection->GetFontFamilyCount(); ++f) {
        Com<IDWriteFontFamily> family;
        if (FAILED(collection->GetFontFamily(f, family.put()))) {
            continue;
        }
        const std::string name = FamilyNameOf(family.get());
        // A family without a readable name could not be looked up by anyone, so its faces are
        // dropped.
        if (name.empty()) {
            continue;
        }
        for (UINT32 i = 0; i < family->GetFontCount(); ++i) {
            Com<IDWriteFont> font;
            // DirectWrite lists the bold and oblique faces it would synthesise, too: they
            // are no faces of the family.
            if (FAILED(family->GetFont(i, font.put())) ||
                font->GetSimulations() != DWRITE_FONT_SIMULATIONS_NONE) {
                continue;
            }
            if (std::optional<WindowsFace> face = FaceOf(font.get())) {
                face->family = name;
                faces.push_back(std::move(*face));
            }
        }
    }
}

std::wstring FontsFolder() {
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    // Zero means failure; a value of MAX_PATH or more is the size the buffer would have needed,
    // with no usable path in it.
    if (length == 0 || length >= MAX_PATH) {
        return L"C:\\Windows\\Fonts\\";
    }
    return std::wstring(windows, length) + L"\\Fonts\\";
}

bool EndsWithIgnoringCase(const std::wstring& text, const std::wstring& ending) {
    // Without this test the subtraction below would point before the start of a shorter text. For
    // "VGAOEM.FON" and ".fon" the comparison starts at offset 6.
    if (text.size() < ending.size()) {
        return false;
    }
    return std::equal(ending.begin(), ending.end(), text.end() - ending.size(),
                      [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

// The files of the registry's font list (for all users, then for this one) that
// DirectWrite leaves out: Windows' bitmap fonts (.fon, .fnt).
std::vector<std::wstring> RegistryBitmapFiles() {
    std::vector<std::wstring> files;
    const std::wstring folder = FontsFolder();
    for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0,
                          KEY_READ, &key) != ERROR_SUCCESS) {
            continue;
        }
        for (DWORD i = 0;; ++i) {
            wchar_t name[512];
            // The call overwrites both sizes with what it read, so they are set afresh for each
            // value.
            DWORD nameLength = 512;
            wchar_t value[1024];
            // One character is held back for the terminator added below: at most 2046 bytes are
            // read, so the index written is at most 1023.
            DWORD valueBytes = sizeof value - sizeof(wchar_t);
            DWORD type = 0;
            const LSTATUS status = RegEnumValueW(key, i, name, &nameLength, nullptr, &type,
                                                 reinterpret_cast<BYTE*>(value), &valueBytes);
            if (status == ERROR_NO_MORE_ITEMS) {
                break;
            }
            if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
                continue;
            }
            // Registry strings need not be stored with a terminator. Where one is stored, this
            // merely adds a second.
            value[valueBytes / sizeof(wchar_t)] = L'\0';
            std::wstring file(value);
            if (!EndsWithIgnoringCase(file, L".fon") && !EndsWithIgnoringCase(file, L".fnt")) {
                continue;
            }
            // A bare name lies in the system's font folder; a user's font has its path.
            if (file.find_first_of(L"\\/:") == std::wstring::npos) {
                file = folder + file;
            }
            files.push_back(file);
        }
        RegCloseKey(key);
    }
    // A file can be listed under several names or under both roots; sorting brings equal paths
    // together, so that each is opened once.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

// Each face of a .fon file (one a size, as a rule) as FreeType reads it, under the
// family name its resources carry.
void AddBitmapFaces(std::vector<WindowsFace>& faces) {
    const std::vector<std::wstring> files = RegistryBitmapFiles();
    if (files.empty()) {
        return;
    }
    // Declared before the faces, which must be released before their library is.
    const FtLibraryPtr library = StartFreeType();
    for (const std::wstring& wide : files) {
        const std::string path = Utf8Of(wide);
        std::shared_ptr<const FontFileBytes> bytes;
        try {
            bytes = FontFileBytes::Read(path);
        } catch (const CaptureError&) {
            continue; // listed, but not there or not readable: no font to offer
        }
        // The number of faces is known only once one is open, so index 0 is tried unconditionally.
        // With three faces the loop ends after index 2, since 2 + 1 reaches 3.
        for (FT_Long index = 0;; ++index) {
            FT_Face opened = nullptr;
            // FreeType reads from this memory without copying it; `bytes` lives outside the loop
            // and so outlasts each face.
            if (FT_New_Memory_Face(library.get(), bytes->data(),
                                   static_cast<FT_Long>(bytes->size()), index, &opened) != 0) {
                break;
            }
            const FtFacePtr face(opened);
            if (face->family_name != nullptr && !FT_IS_SCALABLE(face.get())) {
                const FaceStyle style = StyleOf(face.get());
                WindowsFace found;
                found.family = face->family_name;
                found.file = path;
                found.index = index;
                // Only a bold flag is available here, so the weight is one of two values on
                // DirectWrite's scale.
                found.weight = style.bold ? 700 : 400;
                found.italic = style.italic;
                found.scalable = false;
                found.strikes = StrikesOf(face.get());
                faces.push_back(std::move(found));
            }
            if (index + 1 >= face->num_faces) {
                break;
            }
        }
    }
}

// Folds only ASCII capitals and drops only the space character; the bytes of other UTF-8
// characters pass unchanged. "Segoe UI" becomes "segoeui".
std::string FoldedName(const std::string& name) {
    std::string folded;
    for (const char c : name) {
        if (c != ' ') {
            folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return folded;
}

} // namespace

const std::vector<WindowsFace>& WindowsFaces() {
    // The initialisation of a local static runs once even with several threads calling, and the
    // returned reference stays valid because the list is not changed afterwards.
    static const std::vector<WindowsFace> faces = [] {
        std::vector<WindowsFace> found;
        AddDirectWriteFaces(found);
        AddBitmapFaces(found);
        return found;
    }();
    return faces;
}

bool SameFamilyName(const std::string& a, const std::string& b) {
    return FoldedName(a) == FoldedName(b);
}

std::optional<WindowsMatch> DirectWriteMatch(const std::string& family, bool bold, bool italic) {
    IDWriteFontCollection* collection = Fonts().collection.get();
    const std::optional<std::wstring> name = WideOf(family);
    if (collection == nullptr || !name) {
        return std::nullopt;
    }
    UINT32 index = 0;
    BOOL exists = FALSE;
    if (FAILED(collection->FindFamilyName(name->c_str(), &index, &exists)) || !exists) {
        return std::nullopt;
    }
    Com<IDWriteFontFamily> found;
    Com<IDWriteFont> font;
    // Picks the closest face, not necessarily an exact one: asked for bold in a family that has
    // only a regular face, DirectWrite can return that face with bold simulation.
    if (FAILED(collection->GetFontFamily(index, found.put())) ||
        FAILED(found->GetFirstMatchingFont(
            bold ? DWRITE_FONT_WEIGHT_BOLD : DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STRETCH_NORMAL,
            italic ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL, font.put()))) {
        return std::nullopt;
    }
    std::optional<WindowsFace> face = FaceOf(font.get());
    if (!face) {
        return std::nullopt;
    }
    // Takes the collection's own spelling instead of the caller's, so the name equals the one in
    // the face list.
    face->family = FamilyNameOf(found.get());
    const DWRITE_FONT_SIMULATIONS simulations = font->GetSimulations();
    WindowsMatch match;
    // The simulations are bit flags, and both can be set at once.
    match.simulatedBold = (simulations & DWRITE_FONT_SIMULATIONS_BOLD) != 0;
    match.simulatedItalic = (simulations & DWRITE_FONT_SIMULATIONS_OBLIQUE) != 0;
    match.face = std::move(*face);
    return match;
}

std::string SystemMessageFamily() {
    NONCLIENTMETRICSW metrics{};
    // The system checks this size to tell which layout of the structure it is given, so it must be
    // set before the call.
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return {};
    }
    return Utf8Of(metrics.lfMessageFont.lfFaceName);
}

} // namespace zw
