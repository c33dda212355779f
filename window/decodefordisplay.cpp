#include "window/decodefordisplay.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>

#include "texttools/textencoding.h"

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace staffmerge {
namespace {

#if defined(Q_OS_WIN)
// Windows shows 8-bit text in the system's ANSI code page, whichever it is, and converts it itself.
QString FromSystemCodePage(std::string_view bytes) {
    const int size = static_cast<int>(bytes.size());
    const int wide = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    QString text(wide, Qt::Uninitialized);
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(text.data()),
                        wide);
    return text;
}

char* WriteSystemCodePageAsUtf8(std::string_view bytes, char* out) {
    // An ANSI code page maps a byte, or two, to one letter of the Basic Multilingual Plane: three
    // bytes of UTF-8 at most.
    const QByteArray utf8 = FromSystemCodePage(bytes).toUtf8();
    std::memcpy(out, utf8.data(), static_cast<size_t>(utf8.size()));
    return out + utf8.size();
}
#else
QString FromSystemCodePage(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ =
            (byte >= 0x80 && byte <= 0x9F) ? QChar(kWindows1252From0x80[byte - 0x80]) : QChar(byte);
    }
    return text;
}

char* PutUtf8(char32_t code, char* out) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

char* WriteSystemCodePageAsUtf8(std::string_view bytes, char* out) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out =
            PutUtf8((byte >= 0x80 && byte <= 0x9F) ? kWindows1252From0x80[byte - 0x80] : byte, out);
    }
    return out;
}
#endif

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

QString DecodeForDisplay(std::string_view bytes) {
    const auto size = static_cast<qsizetype>(bytes.size());
    if (IsAscii(bytes)) {
        return QString::fromLatin1(bytes.data(), size);
    }
    // Stateless: each cell stands alone. ConvertInitialBom: a byte-order mark is shown, not eaten,
    // since the cell holds it.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    QString decoded = utf8.decode(QByteArrayView(bytes.data(), size));
    return utf8.hasError() ? FromSystemCodePage(bytes) : decoded;
}

QString DecodeForMessage(std::string_view bytes) {
    return QString::fromStdString(Utf8ForDisplay(bytes));
}

char* WriteUtf8ForDisplay(std::string_view bytes, char* out) {
    // Text that is UTF-8 already is shown as UTF-8, so its bytes are their own display form.
    if (IsAscii(bytes) ||
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8()) {
        std::memcpy(out, bytes.data(), bytes.size());
        return out + bytes.size();
    }
    return WriteSystemCodePageAsUtf8(bytes, out);
}

}  // namespace staffmerge
