// Writes the C++ source of ui/IconPixels.h's renderings from the icon's PNGs:
//   icon_pixels OUTPUT.cpp PNG...
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: icon_pixels OUTPUT.cpp PNG...\n", stderr);
        return 2;
    }
    QByteArray source = "// Made by icon_pixels from the icon's PNGs when the program is built.\n"
                        "#include \"ui/IconPixels.h\"\n\n"
                        "#include <array>\n\n"
                        "namespace wyrmholt::ui {\n\nnamespace {\n\n";
    QByteArray renderings;
    for (int i = 2; i < argc; ++i) {
        const QImage image = QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) {
            std::fprintf(stderr, "icon_pixels: cannot read %s\n", argv[i]);
            return 1;
        }
        const QByteArray name = "pixels" + QByteArray::number(i - 2);
        source += "constexpr std::uint32_t " + name + "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            source += "\n   ";
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                source += " 0x" + QByteArray::number(row[x], 16).rightJustified(8, '0') + "u,";
        }
        source += "\n};\n\n";
        renderings += "    IconRendering{" + QByteArray::number(image.width()) + ", "
            + QByteArray::number(image.height()) + ", " + name + "},\n";
    }
    source += "constexpr std::array renderings{\n" + renderings
        + "};\n\n} // namespace\n\n"
          "std::span<const IconRendering> iconRenderings()\n{\n    return renderings;\n}\n\n"
          "} // namespace wyrmholt::ui\n";
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly) || output.write(source) != source.size() || !output.flush()) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
