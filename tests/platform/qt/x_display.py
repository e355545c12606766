"""The pixels of an X display's root window, read with libX11 through ctypes: what a person sees on
the screen of a desktop whose compositor draws into an X window, without a screenshot tool."""

import ctypes
import ctypes.util


class _XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


_ZPIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(-1 & 0xFFFFFFFFFFFFFFFF)

_x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XGetImage.restype = ctypes.POINTER(_XImage)
_x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_x11.XDestroyImage = None  # a macro in Xlib.h; the image's own function pointer frees it
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]


class Screen:
    """One picture of a rectangle of the screen: pixel(x, y) is (red, green, blue)."""

    def __init__(self, display_name, width, height):
        display = _x11.XOpenDisplay(display_name.encode())
        if not display:
            raise RuntimeError(f"cannot open the X display {display_name}")
        try:
            image = _x11.XGetImage(display, _x11.XDefaultRootWindow(display), 0, 0, width, height,
                                   _ALL_PLANES, _ZPIXMAP)
            if not image:
                raise RuntimeError(f"cannot read {width}x{height} pixels of {display_name}")
            data = image.contents
            if data.bits_per_pixel != 32:
                raise RuntimeError(f"{display_name} has {data.bits_per_pixel} bits a pixel; 32 expected")
            self.width, self.height, self._stride = width, height, data.bytes_per_line
            self._bytes = ctypes.string_at(data.data, data.bytes_per_line * height)
            _x11.XFree(data.data)
            _x11.XFree(image)
        finally:
            _x11.XCloseDisplay(display)

    def pixel(self, x, y):
        at = y * self._stride + x * 4
        blue, green, red = self._bytes[at], self._bytes[at + 1], self._bytes[at + 2]
        return red, green, blue

    def bounds_of(self, colour, step=1):
        """The smallest rectangle (left, top, width, height) holding every pixel of `colour`, or None."""
        left = top = None
        right = bottom = -1
        for y in range(0, self.height, step):
            row = y * self._stride
            for x in range(0, self.width, step):
                at = row + x * 4
                if (self._bytes[at + 2], self._bytes[at + 1], self._bytes[at]) == colour:
                    left = x if left is None else min(left, x)
                    right = max(right, x)
                    top = y if top is None else top
                    bottom = y
        if left is None:
            return None
        return left, top, right - left + 1, bottom - top + 1


_x11.XInternAtom.restype = ctypes.c_ulong
_x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x11.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
_ANY_PROPERTY_TYPE = 0


def _property_values(display, window, name):
    """The 32-bit values of a window's property, as unsigned longs; empty when it has none."""
    atom = _x11.XInternAtom(display, name.encode(), 1)
    if not atom:
        return []
    kind, size_format = ctypes.c_ulong(), ctypes.c_int()
    count, after = ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.POINTER(ctypes.c_ubyte)()
    if _x11.XGetWindowProperty(display, window, atom, 0, 1024, 0, _ANY_PROPERTY_TYPE, ctypes.byref(kind),
                               ctypes.byref(size_format), ctypes.byref(count), ctypes.byref(after),
                               ctypes.byref(data)) != 0 or not data:
        return []
    try:
        if size_format.value != 32:
            return []
        return list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count.value])
    finally:
        _x11.XFree(data)


def _with_display(display_name, work):
    display = _x11.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError(f"cannot open the X display {display_name}")
    try:
        return work(display)
    finally:
        _x11.XCloseDisplay(display)


def has_window_manager(display_name):
    """Whether a window manager that follows the desktop conventions manages the display."""
    return _with_display(display_name, lambda display: bool(
        _property_values(display, _x11.XDefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK")))

