/*
 * Converts between the core's byte strings and QString: captions pass as plain UTF-8, while field
 * text goes through the UTF-16 helpers of model/utf8.h so that bytes that are not UTF-8 come back
 * unchanged.
 */
#include "platform/qt/qt_text.h"

#include "model/utf8.h"

namespace qx::qt {

QString captionText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string utf8Of(const QString& text) {
    return text.toStdString();
}

QString fieldText(std::string_view bytes) {
    const std::u16string utf16 = utf16KeepingBytes(bytes);
    return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

std::string fieldBytes(const QString& text) {
    // QString's size counts UTF-16 units, so the view covers exactly the text's characters.
    return bytesOfUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

}  // namespace qx::qt
