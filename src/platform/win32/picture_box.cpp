#include "platform/win32/picture_box.h"

#include <ocidl.h>
#include <olectl.h>

#include <cstring>

#include "platform/win32/registered_mark.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/twips.h"

namespace qx::win32 {
namespace {

constexpr int kHimetricPerInch = 2540;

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

void paint(HWND box) {
    const PaintDc dc(box);
    if (IPicture* picture = registeredMarkPicture(); picture != nullptr) {
        OLE_XSIZE_HIMETRIC width = 0;
        OLE_YSIZE_HIMETRIC height = 0;
        picture->get_Width(&width);
        picture->get_Height(&height);
        const unsigned dpi = windowDpi(box);
        // The picture's own size on this screen; the box's client area clips what lies beyond.
        const int pixelWidth = MulDiv(width, static_cast<int>(dpi), kHimetricPerInch);
        const int pixelHeight = MulDiv(height, static_cast<int>(dpi), kHimetricPerInch);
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

}  // namespace qx::win32
