/*
 * Turns raw command-line bytes into a QString and back without losing one. Decoding walks from the
 * front, taking one valid UTF-8 sequence or one stray byte each round; encoding walks the text and
 * reverses both cases. The two directions agree only while they share the same surrogate range.
 */
#include "ui/startup/ArgumentText.h"

#include <QStringDecoder>

namespace wyrmholt::ui {

namespace {

// Added to the byte itself, so 0xE9 becomes U+DCE9. ASCII is valid UTF-8 by itself, so only bytes
// from 0x80 up end here.
constexpr char16_t firstKeptByte = 0xDC00;

// The length of the valid UTF-8 sequence at the start of bytes, or 0.
qsizetype validSequence(QByteArrayView bytes)
{
    const auto lead = static_cast<unsigned char>(bytes.front());
    const qsizetype length = lead < 0x80 ? 1
        : lead >= 0xC2 && lead <= 0xDF   ? 2
        : lead >= 0xE0 && lead <= 0xEF   ? 3
        : lead >= 0xF0 && lead <= 0xF4   ? 4
                                         : 0;
    if (length == 0 || length > bytes.size())
        return 0;
    // The lead byte gives only the length; the decoder also rejects wrong followers and overlong
    // forms. E0 80 80 asks for three bytes and still gives 0.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes.first(length));
    return decoder.hasError() ? 0 : length;
}

} // namespace

QString argumentText(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    while (!bytes.isEmpty()) {
        const qsizetype length = validSequence(bytes);
        if (length == 0) {
            text += QChar(char16_t(firstKeptByte + static_cast<unsigned char>(bytes.front())));
            bytes = bytes.sliced(1);
            continue;
        }
        text += QString::fromUtf8(bytes.first(length));
        bytes = bytes.sliced(length);
    }
    return text;
}

QByteArray argumentBytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const char16_t unit = text[at].unicode();
        if (unit >= firstKeptByte + 0x80 && unit <= firstKeptByte + 0xFF) {
            bytes += char(unit - firstKeptByte);
            ++at;
            continue;
        }
        // A surrogate pair is converted whole, because neither half has a UTF-8 form alone.
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        bytes += text.sliced(at, length).toUtf8();
        at += length;
    }
    return bytes;
}

QStringList argumentTexts(int argc, char *argv[])
{
    QStringList texts;
    for (int i = 0; i < argc; ++i)
        texts << argumentText(argv[i]);
    return texts;
}

} // namespace wyrmholt::ui
