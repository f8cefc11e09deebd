#include "window/fonts/Fonts.h"

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <cstdint>

namespace telsom {

namespace {

const QString kMsSansSerif = QStringLiteral("MS Sans Serif");

// Stand in for "MS Sans Serif" where its bitmap strikes would be stretched. Tahoma was
// drawn to replace it, and Wine's clone measures each regular caption at or a little
// under its bitmap width. Wine's Tahoma Bold, though, is barely heavier than the
// regular face and set wide ("S a m e n v a t t i n g :"), so the bold headings would
// lose their weight; Arial Bold (Liberation Sans Bold on Linux) keeps it, and measures
// each bold caption under its bitmap width.
const QString kOutlineStandIn = QStringLiteral("Tahoma");
const QString kBoldOutlineStandIn = QStringLiteral("Arial");

// The bitmap "MS Sans Serif" has strikes of 13, 16 and 20 pixels; a strike's size is
// its cell height, internal leading included. Character heights 11, 13 and 16 are
// those strikes (8, 10 and 12 pt at 96 DPI).
struct Strike {
    int charHeight, cell;
};
constexpr Strike kStrikes[] = {{11, 13}, {13, 16}, {16, 20}};

int MsSansSerifStrike(int charHeight) {
    for (const Strike& s : kStrikes)
        if (s.charHeight == charHeight) return s.cell;
    return charHeight * 5 / 4;
}

int StrikeCharHeight(int cell) {
    for (const Strike& s : kStrikes)
        if (s.cell == cell) return s.charHeight;
    return cell * 4 / 5;
}

std::uint32_t ReadU32(const QByteArray& data, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Registers a bitmap-only font once per strike. Qt takes a face's first strike as its
// only size, so every request would get that one; each copy here lists a different
// strike first (the records of the EBLC table rotated; their offsets are relative to
// the table, so they stay valid), and Qt then finds each size with a face that has it.
void AddBitmapFont(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray font = file.readAll();
    constexpr qsizetype kRecordSize = 48;
    qsizetype records = 0;
    std::uint32_t strikes = 0;
    if (font.size() >= 12) {
        const int tables =
            static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
        for (int i = 0; i < tables && 12 + 16 * (i + 1) <= font.size(); ++i) {
            const qsizetype entry = 12 + 16 * i;
            if (font.mid(entry, 4) != "EBLC") continue;
            const qsizetype table = ReadU32(font, entry + 8);
            if (table + 8 > font.size()) break;
            strikes = ReadU32(font, table + 4);
            records = table + 8;
            if (strikes > 64 || records + strikes * kRecordSize > font.size()) strikes = 0;
            break;
        }
    }
    if (strikes < 2) {
        QFontDatabase::addApplicationFontFromData(font);
        return;
    }
    const QByteArray all = font.mid(records, strikes * kRecordSize);
    for (std::uint32_t first = 0; first < strikes; ++first) {
        QByteArray copy = font;
        const qsizetype split = first * kRecordSize;
        copy.replace(records, all.size(), all.mid(split) + all.left(split));
        QFontDatabase::addApplicationFontFromData(copy);
    }
}

void Register() {
    // Only these three files: the folder's .fon variants render wrongly.
    const QString folder = QStringLiteral("/usr/share/wine/fonts/");
    if (QFile::exists(folder + QLatin1String("ms_sans_serif.ttf")))
        AddBitmapFont(folder + QLatin1String("ms_sans_serif.ttf"));
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
        if (QFile::exists(folder + QLatin1String(file)))
            QFontDatabase::addApplicationFont(folder + QLatin1String(file));
    }

    struct Substitute {
        QString family;
        QStringList by;
    };
    const Substitute substitutes[] = {
        {kMsSansSerif, {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Tahoma"),
         {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")}},
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")}},
    };
    const QStringList families = QFontDatabase::families();
    for (const Substitute& s : substitutes) {
        if (!families.contains(s.family, Qt::CaseInsensitive))
            QFont::insertSubstitutions(s.family, s.by);
    }
}

} // namespace

void RegisterWindowFonts() {
    static const bool done = (Register(), true);
    (void)done;
}

QFont DesignFont(const QString& family, int charHeight, bool bold, bool italic) {
    QFont font(family);
    const bool bitmap = family == kMsSansSerif &&
                        QFontDatabase::families().contains(kMsSansSerif, Qt::CaseInsensitive);
    font.setPixelSize(bitmap ? MsSansSerifStrike(charHeight) : charHeight);
    font.setBold(bold);
    font.setItalic(italic);
    if (bitmap && bold) font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

bool BitmapFace(const QFont& font) {
    return !QFontDatabase::isSmoothlyScalable(QFontInfo(font).family());
}

bool Overstruck(const QFont& font) {
    return font.bold() && BitmapFace(font);
}

QFont OutlineFont(const QFont& design) {
    if (!BitmapFace(design)) return design;
    QFont font(design.bold() ? kBoldOutlineStandIn : kOutlineStandIn);
    font.setPixelSize(StrikeCharHeight(design.pixelSize()));
    font.setBold(design.bold());
    font.setItalic(design.italic());
    font.setUnderline(design.underline());
    font.setStrikeOut(design.strikeOut());
    // The bitmap bold's extra pixel per character is the overstrike's, not the face's.
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    return font;
}

} // namespace telsom
