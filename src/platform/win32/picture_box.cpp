#include "platform/win32/picture_box.h"

#include <ocidl.h>
#include <olectl.h>

#include <cstring>

#include "platform/win32/registered_mark.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/twips.h"

namespace qx::win32 {
namespace {

ComPtr<IPicture> loadPicture(std::span<const unsigned char> jpeg) {
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, jpeg.size()));
    if (memory == nullptr) return {};
    if (void* bytes = GlobalLock(memory.get()); bytes != nullptr) {
        std::memcpy(bytes, jpeg.data(), jpeg.size());
        GlobalUnlock(memory.get());
    }
    ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(memory.get(), TRUE, stream.receive()))) return {};
    // The stream frees the memory now.
    static_cast<void>(memory.release());
    ComPtr<IPicture> picture;
    if (FAILED(
            OleLoadPicture(stream.get(), static_cast<LONG>(jpeg.size()), FALSE, IID_IPicture, picture.receiveVoid()))) {
        return {};
    }
    return picture;
}

// Decoded once, on first paint, by the system's own picture loader, and kept for the whole run;
// nullptr if it could not read the bytes, in which case the box stays empty.
IPicture* registeredMarkPicture() {
    static IPicture* const picture = loadPicture(registeredMarkJpeg()).detach();
    return picture;
}

// The decoded picture's size in pixels.
SIZE bitmapSize(IPicture* picture) {
    OLE_HANDLE handle = 0;
    BITMAP bitmap{};
    if (FAILED(picture->get_Handle(&handle)) ||
        GetObjectW(reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(handle)), sizeof bitmap, &bitmap) == 0) {
        return {0, 0};
    }
    return {bitmap.bmWidth, bitmap.bmHeight};
}

// The picture a box shows, kept in the box's user data; nullptr for none.
IPicture* pictureOf(HWND box) {
    switch (static_cast<Picture>(GetWindowLongPtrW(box, GWLP_USERDATA))) {
        case Picture::RegisteredMark:
            return registeredMarkPicture();
        case Picture::None:
            break;
    }
    return nullptr;
}

void paint(HWND box) {
    const PaintDc dc(box);
    if (IPicture* picture = pictureOf(box); picture != nullptr) {
        OLE_XSIZE_HIMETRIC width = 0;
        OLE_YSIZE_HIMETRIC height = 0;
        picture->get_Width(&width);
        picture->get_Height(&height);
        // The picture is made for 96 dots per inch and keeps its physical size at any other: its
        // pixels times DPI / 96, from the box's top-left corner, cut off by the box. Its pixel
        // size comes from the decoded bitmap; the loader's HIMETRIC size is figured with the
        // screen's DPI and would give the 96-dpi size at every DPI.
        const SIZE pixels = bitmapSize(picture);
        const unsigned dpi = windowDpi(box);
        const int pixelWidth = nearestPixel(picturePixels(pixels.cx, dpi));
        const int pixelHeight = nearestPixel(picturePixels(pixels.cy, dpi));
        // HIMETRIC runs upwards, so the source starts at the bottom edge with a negative height.
        picture->Render(dc, 0, 0, pixelWidth, pixelHeight, 0, height, width, -height, nullptr);
    }
}

LRESULT CALLBACK pictureBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            paint(box);
            return 0;
        default:
            return DefWindowProcW(box, message, wParam, lParam);
    }
}

}  // namespace

bool registerPictureBoxClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = pictureBoxProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kPictureBoxClass;
    return RegisterClassExW(&windowClass) != 0;
}

void showPicture(HWND box, Picture picture) {
    SetWindowLongPtrW(box, GWLP_USERDATA, static_cast<LONG_PTR>(picture));
    InvalidateRect(box, nullptr, TRUE);
}

}  // namespace qx::win32
