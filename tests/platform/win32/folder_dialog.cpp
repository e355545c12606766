/*
 * Drives a folder browser dialog that runs in another process. FolderTree reads the dialog's
 * SysTreeView32 by sending tree-view messages, and where a message needs a structure it copies
 * that structure into memory reserved inside that process, then reads the answer back.
 * FolderBrowser finds that tree in the dialog. Its choose walks the shell's display names from My
 * Computer down to a folder on a drive: it opens each item with a click on its label and the Right
 * key, waits for the next name to appear among the children, and clicks OK. Every message goes
 * through ask, which throws when the dialog does not answer within kPatience.
 */
#include "folder_dialog.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <stdexcept>

#include "model/wide_text.h"
#include "platform/win32/scoped_handles.h"
#include "user_input.h"
#include "waiting.h"
#include "window_controls.h"

namespace qx::test::win32 {
namespace {

// Sizes the text part of the reserved block: the TVITEMW sits at the block's start, followed by
// room for 512 wide characters of label text.
constexpr int kTextCapacity = 512;
// As in window_controls.cpp: a busy machine can keep the dialog from answering for seconds.
constexpr UINT kAnswerWithin = static_cast<UINT>(kPatience.count());

// A zero return from SendMessageTimeoutW, whether from a time-out or a failure, becomes an
// exception, so a dialog that stops answering ends the step instead of blocking it.
LRESULT ask(HWND tree, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(tree, message, wParam, lParam, SMTO_NORMAL, kAnswerWithin, &answer)) {
        throw std::runtime_error("the folder browser did not answer message " + std::to_string(message));
    }
    return static_cast<LRESULT>(answer);
}

}  // namespace

FolderTree::FolderTree(HWND tree, DWORD processId) : tree_(tree) {
    // Reserving memory in the program needs PROCESS_VM_OPERATION, and copying in and out needs the
    // read and write rights; failing either step throws, so no FolderTree exists without its
    // block.
    process_ = UniqueHandle(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    if (process_ == nullptr)
        throw std::runtime_error("cannot open the program's process: error " + std::to_string(GetLastError()));
    // One block serves every request: text writes a TVITEMW at its start and has the label written
    // just after it, and labelPoint reuses the start for a RECT.
    remote_ = VirtualAllocEx(process_, nullptr, sizeof(TVITEMW) + kTextCapacity * sizeof(wchar_t),
                             MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote_ == nullptr) throw std::runtime_error("cannot reserve memory in the program's process");
}

FolderTree::~FolderTree() {
    // Runs before the member process_ is destroyed, so the handle is still open when the block is
    // freed.
    VirtualFreeEx(process_, remote_, 0, MEM_RELEASE);
}

HTREEITEM FolderTree::root() const {
    return reinterpret_cast<HTREEITEM>(ask(tree_, TVM_GETNEXTITEM, TVGN_ROOT, 0));
}

HTREEITEM FolderTree::selected() const {
    return reinterpret_cast<HTREEITEM>(ask(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

std::vector<HTREEITEM> FolderTree::children(HTREEITEM item) const {
    std::vector<HTREEITEM> found;
    // TVGN_CHILD gives the first child and TVGN_NEXT each following sibling, until a null handle
    // ends the list; an item with no children gives an empty vector.
    auto child = reinterpret_cast<HTREEITEM>(ask(tree_, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
    while (child != nullptr) {
        found.push_back(child);
        child = reinterpret_cast<HTREEITEM>(ask(tree_, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)));
    }
    return found;
}

std::wstring FolderTree::text(HTREEITEM item) const {
    auto* remoteText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote_) + sizeof(TVITEMW));
    TVITEMW request{};
    request.mask = TVIF_TEXT;
    request.hItem = item;
    // The pointer is an address in the program's process, where the tree control writes the label.
    request.pszText = remoteText;
    request.cchTextMax = kTextCapacity;
    SIZE_T moved = 0;
    if (!WriteProcessMemory(process_, remote_, &request, sizeof request, &moved)) {
        throw std::runtime_error("cannot write into the program's process");
    }
    // If the control rejects the item, the label is empty.
    if (!ask(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote_))) return {};
    wchar_t text[kTextCapacity] = {};
    // One character less than the buffer is read, so the last element stays zero and the text ends
    // even when a label fills all 512 characters.
    if (!ReadProcessMemory(process_, remoteText, text, sizeof text - sizeof(wchar_t), &moved)) {
        throw std::runtime_error("cannot read the program's process");
    }
    return text;
}

bool FolderTree::isExpanded(HTREEITEM item) const {
    return (ask(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

POINT FolderTree::labelPoint(HTREEITEM item) const {
    // Scrolls the item into view so that its rectangle lies on the screen where clickAt can reach
    // it.
    ask(tree_, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    // TVM_GETITEMRECT takes the item in the rectangle's place and writes the rectangle over it.
    RECT label{};
    std::memcpy(&label, &item, sizeof item);
    SIZE_T moved = 0;
    if (!WriteProcessMemory(process_, remote_, &label, sizeof label, &moved)) {
        throw std::runtime_error("cannot write into the program's process");
    }
    // A wParam of TRUE asks for the rectangle of the label alone, not of the whole row.
    if (!ask(tree_, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(remote_))) {
        throw std::runtime_error("the folder browser shows no label for the item");
    }
    if (!ReadProcessMemory(process_, remote_, &label, sizeof label, &moved)) {
        throw std::runtime_error("cannot read the program's process");
    }
    // The label's middle in client coordinates, made screen coordinates for clickAt; a label from
    // 20 to 120 across gives x = 70.
    POINT middle{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    ClientToScreen(tree_, &middle);
    return middle;
}

std::vector<std::wstring> shellNamesTowards(const std::wstring& folder) {
    std::vector<std::wstring> names;
    PIDLIST_ABSOLUTE found = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &found))) {
        throw std::runtime_error("the shell has no My Computer folder");
    }
    const qx::win32::CoTaskMemory<ITEMIDLIST_ABSOLUTE> computer(found);
    SHFILEINFOW info{};
    // With SHGFI_PIDL the ID list goes in the path's place.
    SHGetFileInfoW(reinterpret_cast<LPCWSTR>(computer.get()), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME);
    names.emplace_back(info.szDisplayName);
    // The drive, "C:\", then each folder below it.
    if (folder.size() < 3 || folder[1] != L':' || folder[2] != L'\\') {
        throw std::logic_error("not a folder on a drive: " + narrow(folder));
    }
    std::vector<std::wstring> levels{folder.substr(0, 3)};
    // For "C:\a\b" this adds "C:\a" and then "C:\a\b"; a trailing backslash adds no empty level.
    for (std::size_t at = 3; at < folder.size();) {
        std::size_t end = folder.find(L'\\', at);
        if (end == std::wstring::npos) end = folder.size();
        levels.push_back(folder.substr(0, end));
        at = end + 1;
    }
    for (const std::wstring& level : levels) {
        SHFILEINFOW levelInfo{};
        if (!SHGetFileInfoW(level.c_str(), 0, &levelInfo, sizeof levelInfo, SHGFI_DISPLAYNAME)) {
            throw std::runtime_error("the shell does not know " + narrow(level));
        }
        names.emplace_back(levelInfo.szDisplayName);
    }
    return names;
}

FolderBrowser::FolderBrowser(HWND dialog, DWORD processId)
    : dialog_(dialog),
      treeWindow_(FindWindowExW(dialog, nullptr, L"SysTreeView32", nullptr)),
      tree_(treeWindow_, processId) {}

std::string FolderBrowser::title() const {
    // The first visible Static child with non-empty text, in the dialog's child order, or empty if
    // there is none.
    for (HWND child = GetWindow(dialog_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (classOf(child) == L"Static" && IsWindowVisible(child)) {
            if (std::string text = textOf(child); !text.empty()) return text;
        }
    }
    return {};
}

void FolderBrowser::select(HTREEITEM item) {
    clickAt(tree_.labelPoint(item));
    waitUntil("the folder browser to select \"" + narrow(tree_.text(item)) + "\"",
              [&] { return tree_.selected() == item; });
}

void FolderBrowser::expand(HTREEITEM item) {
    // Selecting first puts the keyboard on the item, so the Right key opens that item and no
    // other.
    if (tree_.isExpanded(item)) return;
    select(item);
    pressKey(VK_RIGHT);
    waitUntil("the folder browser to open \"" + narrow(tree_.text(item)) + "\"",
              [&] { return tree_.isExpanded(item); });
}

void FolderBrowser::choose(const std::wstring& folder) {
    // The first name, that of My Computer, is looked for among the root's children; each match
    // becomes the parent of the next search.
    HTREEITEM item = tree_.root();
    for (const std::wstring& name : shellNamesTowards(folder)) {
        expand(item);
        const HTREEITEM parent = item;
        // Polls because the children of an item that has just opened can appear after the
        // expansion itself.
        item = waitFor("\"" + narrow(name) + "\" in the folder browser", [&]() -> std::optional<HTREEITEM> {
            for (HTREEITEM child : tree_.children(parent)) {
                if (tree_.text(child) == name) return child;
            }
            return std::nullopt;
        });
    }
    select(item);
    HWND ok = GetDlgItem(dialog_, IDOK);
    RECT button{};
    GetWindowRect(ok, &button);
    clickAt({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
}

void FolderBrowser::cancel() {
    HWND button = GetDlgItem(dialog_, IDCANCEL);
    RECT place{};
    GetWindowRect(button, &place);
    clickAt({(place.left + place.right) / 2, (place.top + place.bottom) / 2});
}

}  // namespace qx::test::win32
