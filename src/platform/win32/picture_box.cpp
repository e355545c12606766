#include "platform/win32/picture_box.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/win32/registered_mark.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/twips.h"

namespace qx::win32 {
namespace {

// A bitmap as GDI draws it: the header and the rows of pixels, each in storage of its own and so
// aligned as GDI expects.
struct Bitmap {
    BITMAPINFO info{};
    std::vector<unsigned char> pixels;
};

// A BMP file's bitmap, if it is one that GDI draws as it stands: an uncompressed 24-bit bitmap
// with all its rows.
std::optional<Bitmap> readBitmap(std::span<const unsigned char> file) {
    BITMAPFILEHEADER fileHeader{};
    Bitmap bitmap;
    BITMAPINFOHEADER& header = bitmap.info.bmiHeader;
    if (file.size() < sizeof fileHeader + sizeof header) return std::nullopt;
    std::memcpy(&fileHeader, file.data(), sizeof fileHeader);
    std::memcpy(&header, file.data() + sizeof fileHeader, sizeof header);
    if (fileHeader.bfType != 0x4D42 || header.biSize != sizeof header || header.biPlanes != 1 ||
        header.biBitCount != 24 || header.biCompression != BI_RGB || header.biWidth <= 0 || header.biWidth > 4096 ||
        header.biHeight == 0 || header.biHeight > 4096 || header.biHeight < -4096) {
        return std::nullopt;
    }
    // Rows run to a multiple of four bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(header.biWidth) * 3 + 3) / 4 * 4;
    const std::size_t size =
        rowBytes * static_cast<std::size_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
    if (fileHeader.bfOffBits > file.size() || file.size() - fileHeader.bfOffBits < size) return std::nullopt;
    bitmap.pixels.assign(file.begin() + fileHeader.bfOffBits, file.begin() + fileHeader.bfOffBits + size);
    return bitmap;
}

// Read once, on first paint, from the program's data, and kept for the whole run; nullopt if the
// bytes are not such a bitmap, in which case the box stays empty.
const std::optional<Bitmap>& registeredMarkPicture() {
    static const std::optional<Bitmap> picture = readBitmap(registeredMarkBitmap());
    return picture;
}

// The resolution a box draws its picture at, kept in thousandths of a dot per inch in the box's
// extra bytes: a window shrunk to fit the screen draws it smaller than the screen's DPI would.
constexpr int kDpiSlot = 0;
constexpr double kDpiUnit = 1000.0;

double pictureDpi(HWND box) {
    const LONG_PTR stored = GetWindowLongPtrW(box, kDpiSlot);
    return stored > 0 ? static_cast<double>(stored) / kDpiUnit : static_cast<double>(windowDpi(box));
}

// The picture a box shows, kept in the box's user data; nullptr for none.
const Bitmap* pictureOf(HWND box) {
    switch (static_cast<Picture>(GetWindowLongPtrW(box, GWLP_USERDATA))) {
        case Picture::RegisteredMark:
            if (const auto& picture = registeredMarkPicture(); picture) return &*picture;
            break;
        case Picture::None:
            break;
    }
    return nullptr;
}

void paint(HWND box) {
    const PaintDc dc(box);
    if (const Bitmap* picture = pictureOf(box); picture != nullptr) {
        // The picture is made for 96 dots per inch and keeps its physical size at any other: its
        // pixels times DPI / 96, from the box's top-left corner, cut off by the box.
        const LONG width = picture->info.bmiHeader.biWidth;
        const LONG height = std::abs(picture->info.bmiHeader.biHeight);
        const double dpi = pictureDpi(box);
        StretchDIBits(dc, 0, 0, nearestPixel(picturePixels(width, dpi)), nearestPixel(picturePixels(height, dpi)), 0, 0,
                      width, height, picture->pixels.data(), &picture->info, DIB_RGB_COLORS, SRCCOPY);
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
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kPictureBoxClass;
    return RegisterClassExW(&windowClass) != 0;
}

void showPicture(HWND box, Picture picture, double dpi) {
    SetWindowLongPtrW(box, GWLP_USERDATA, static_cast<LONG_PTR>(picture));
    SetWindowLongPtrW(box, kDpiSlot, static_cast<LONG_PTR>(std::lround(dpi * kDpiUnit)));
    InvalidateRect(box, nullptr, TRUE);
}

}  // namespace qx::win32
