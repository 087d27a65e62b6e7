// Palette documents: the two readers, the extended role list, the map, the
// loading messages, and the sixteen theme documents against their tables.
#include "PaletteTables.h"
#include "StyleTestSupport.h"
#include "style/ExtendedPalette.h"
#include "style/PaletteLoading.h"
#include "style/StylePainting.h"
#include "style/StyleServices.h"
#include "style/VeltrinStyle.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Veltrin::Style;

namespace {

// The parser lives only for one call, so no state passes from one document to the next. The
// defaults are what the reader falls back on for groups the document does not set, and for the
// whole palette when the XML is broken.
QPalette readStandard(const QByteArray& xml, const QPalette& defaults = QPalette())
{
    QXmlStreamReader reader(xml);
    return readStandardPalette(reader, defaults);
}

ExtendedPalette readExtended(const QByteArray& xml, const ExtendedPalette& defaults = ExtendedPalette())
{
    QXmlStreamReader reader(xml);
    return readExtendedPalette(reader, defaults);
}

// The document type line is a parameter so that a test can swap in a foreign one. The closing tag
// and its newline are the last eleven bytes, and the cut-off test below counts on that tail when
// it trims the end.
QByteArray document(const QByteArray& body, const QByteArray& doctype = "<!DOCTYPE palette>")
{
    return "<?xml version=\"1.0\"?>\n" + doctype + "\n<palette version=\"1.0\">\n" + body + "\n</palette>\n";
}

// Splits a cell such as "1,2,3/4,5,6/7,8,9" into colours in the order active, inactive, disabled.
// Each part needs at least three numbers, and a missing fourth means opaque. An empty cell would
// still yield one empty part and index past its end, so callers must rule that out first.
QList<QColor> tableColours(const QString& cell)
{
    QList<QColor> out;
    for (const QString& part : cell.split(QLatin1Char('/'))) {
        const QStringList c = part.trimmed().split(QLatin1Char(','));
        QColor colour(c[0].toInt(), c[1].toInt(), c[2].toInt(), c.size() > 3 ? c[3].toInt() : 255);
        out << colour;
    }
    // A lone colour stands for all three groups: "47,47,47" becomes three equal entries. Callers
    // index up to 2, so a cell must hold either one colour or three.
    if (out.size() == 1)
        out << out[0] << out[0];
    return out;
}

// A table cell's colours per group with the theme's mends of that role over them.
QList<QColor> mendedColours(const char* theme, const char* role, const char* cell)
{
    // Mends are applied in table order, so a later one wins over an earlier one for the same
    // group. A negative group overwrites all three entries, while group 2 changes only the
    // disabled one. Only the first colour of a mend's value is used.
    QList<QColor> out = tableColours(QString::fromLatin1(cell));
    for (const auto& mend : PaletteTables::kContrastMends)
        if (QLatin1String(mend.theme) == QLatin1String(theme) && QLatin1String(mend.role) == QLatin1String(role))
            for (int g = 0; g < 3; ++g)
                if (mend.group < 0 || mend.group == g)
                    out[g] = tableColours(QString::fromLatin1(mend.value))[0];
    return out;
}

// Points into the source tree, not the compiled-in bundle. The directory macro must expand to a
// string literal, because it is joined to the path at compile time.
QString themeFile(const char* theme, const char* name)
{
    return QStringLiteral(LUMIDOR_SOURCE_DIR "/resources/styles/%1/%2")
        .arg(QLatin1String(theme), QLatin1String(name));
}

} // namespace

TEST(PaletteReader, ComponentsGroupsAndTrailingSeparators)
{
    // The name is padded with blanks and the active value ends in a separator; both must still be
    // accepted. The Text entry mixes one usable group with two unusable ones, to show that each
    // group is judged separately.
    const QPalette p = readStandard(
        document("<color name=\" Window \" active=\"47;47;47;\" inactive=\"1;2;3\" disabled=\"4;5;6\"/>\n"
                 "<!-- comments and unknown roles are ignored -->\n"
                 "<color name=\"Nonsense\" active=\"9;9;9\"/>\n"
                 "<color name=\"Text\" active = \"10;x;12;99\" inactive=\"1;2\" disabled=\"300;0;0\"/>"));
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Window), QColor(47, 47, 47));
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Window), QColor(1, 2, 3));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Window), QColor(4, 5, 6));
    // A non-number reads as 0, a fourth component is ignored, short or
    // out-of-range values leave that group as it was.
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Text), QColor(10, 0, 12));
    // Two components are too few, so this group must equal that of a default palette, even though
    // the active group of the same element was taken.
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Text), QPalette().color(QPalette::Inactive, QPalette::Text));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text), QPalette().color(QPalette::Disabled, QPalette::Text));
    // The empty piece after the last separator must not be read as an alpha of 0.
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Window).alpha(), 255);
}

TEST(PaletteReader, DocumentTypeAndMalformedDocuments)
{
    // A wrong document type throws, whereas broken XML further down quietly gives the defaults.
    // Callers have to handle both outcomes.
    EXPECT_THROW(readStandard(document("<color name=\"Window\" active=\"1;2;3\"/>", "<!DOCTYPE colours>")),
                 std::runtime_error);
    // The type name is compared with case, so "Palette" is refused as well.
    EXPECT_THROW(readExtended(document("", "<!DOCTYPE Palette>")), std::runtime_error);
    try {
        readStandard(document("", "<!DOCTYPE x>"));
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Type of document is not a palette");
    }
    // No declaration at all is fine.
    const QPalette plain = readStandard(
        "<palette><color name=\"Base\" active=\"1;1;1\" inactive=\"1;1;1\" disabled=\"1;1;1\"/></palette>");
    EXPECT_EQ(plain.color(QPalette::Active, QPalette::Base), QColor(1, 1, 1));

    // A document cut off after a good element gives exactly the defaults.
    QPalette defaults;
    // Setting a colour without a group sets all three groups, and the value differs from the
    // document's 1,2,3, so a leaked element would show.
    defaults.setColor(QPalette::Window, QColor(11, 22, 33));
    const QByteArray whole =
        document("<color name=\"Window\" active=\"1;2;3\" inactive=\"1;2;3\" disabled=\"1;2;3\"/>");
    // Dropping six bytes leaves the text ending in "</pal". The colour element is complete by
    // then, and only the closing tag is damaged.
    const QByteArray cut = whole.left(whole.size() - 6);
    const QPalette afterCut = readStandard(cut, defaults);
    EXPECT_EQ(afterCut.color(QPalette::Active, QPalette::Window), QColor(11, 22, 33));
    // Comparing whole palettes also covers the inactive and disabled groups and the roles the
    // document never named.
    EXPECT_TRUE(afterCut == defaults);

    ExtendedPalette extendedDefaults;
    extendedDefaults.setColor(ExtendedRole::SliderFrame, qRgb(1, 2, 3));
    // The unclosed element makes the closing palette tag a mismatch, after SliderArrow has already
    // been read. The result must drop that colour and keep only the default SliderFrame.
    const ExtendedPalette broken =
        readExtended(document("<color name=\"SliderArrow\" active=\"4;5;6\"/><oops>"), extendedDefaults);
    EXPECT_TRUE(broken == extendedDefaults);
    // None of these inputs may throw, not even the empty one. The three NUL bytes need an explicit
    // length, since a plain C string would end at the first of them.
    for (const QByteArray& junk :
         {QByteArray(), QByteArray("\0\0\0", 3), QByteArray("<"), QByteArray("<palette>&bogus;</palette>")})
        EXPECT_TRUE(readExtended(junk, extendedDefaults) == extendedDefaults);
}

TEST(PaletteReader, ExtendedAlphaCountsAndLastWins)
{
    // In this format the fourth component is the alpha, and three components mean opaque. Any
    // other count leaves the role unset. Only the active value is used, so Layers2 ignores its
    // inactive 9,9,9.
    const ExtendedPalette p = readExtended(document("<color name=\"Splitter1\" active=\"74;74;74;74\"/>\n"
                                                    "<color name=\"ChartPen\" active=\"33;33;33\"/>\n"
                                                    "<color name=\"ChartGrid\" active=\"1;2\"/>\n"
                                                    "<color name=\"Layers1\" active=\"1;2;3;4;5\"/>\n"
                                                    "<color name=\"Layers2\" active=\"1;2;3\" inactive=\"9;9;9\"/>\n"
                                                    "<color name=\"None\" active=\"1;1;1\"/>\n"
                                                    "<color name=\"TabTextColor\" active=\"1;1;1\"/>\n"
                                                    "<color name=\"SliderFrame\" active=\"1;1;1\"/>\n"
                                                    "<color name=\"SliderFrame\" active=\"2;2;2\"/>"));
    // The second argument is returned when the role is absent. Red matches no colour in the
    // document, so a role that was not stored cannot pass by accident.
    EXPECT_EQ(p.color(ExtendedRole::Splitter1, Qt::red), QColor(74, 74, 74, 74));
    EXPECT_EQ(p.color(ExtendedRole::ChartPen, Qt::red), QColor(33, 33, 33, 255));
    EXPECT_FALSE(p.contains(ExtendedRole::ChartGrid));
    EXPECT_FALSE(p.contains(ExtendedRole::Layers1));
    EXPECT_EQ(p.color(ExtendedRole::Layers2, Qt::red), QColor(1, 2, 3));
    EXPECT_EQ(p.color(ExtendedRole::SliderFrame, Qt::red), QColor(2, 2, 2));
    // The four are Splitter1, ChartPen, Layers2 and SliderFrame. The repeated SliderFrame counts
    // once, and "None" and "TabTextColor" add nothing.
    EXPECT_EQ(p.size(), 4);
    // Numbers outside the role range give the fallback instead of reaching into storage: 0 is no
    // role, 129 is one past SliderRightColor, and -3 is negative.
    EXPECT_EQ(p.color(0, Qt::blue), QColor(Qt::blue));
    EXPECT_EQ(p.color(129, Qt::blue), QColor(Qt::blue));
    EXPECT_EQ(p.color(-3, Qt::blue), QColor(Qt::blue));
}

TEST(PaletteReader, RoleNumbersAndNames)
{
    struct Case {
        int number;
        const char* name;
    };
    // Documents refer to roles by these exact spellings, including "IndicatorArrowHidhlight" and
    // "TooLButtonBorder". Changing a letter in the role list would make the reader ignore the
    // entries that use it.
    const Case cases[] = {{1, "ToolButtonHighlight"},      {2, "MenuItemHighlight"},   {43, "TabLineHighlight"},
                          {56, "IndicatorArrowHidhlight"}, {77, "TooLButtonBorder"},   {88, "SliderHandleColor"},
                          {117, "ScrollSliderColor"},      {120, "ToolBarBackground"}, {128, "SliderRightColor"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(ExtendedRole::name(c.number), c.name);
        EXPECT_EQ(ExtendedRole::fromName(QString::fromLatin1(c.name)), c.number);
    }
    EXPECT_EQ(ExtendedRole::SliderHandleColor, 88);
    // 0 is the answer for every name that is not a usable role, so callers can test for it without
    // a separate flag.
    EXPECT_EQ(ExtendedRole::fromName(u"None"), 0);
    EXPECT_EQ(ExtendedRole::fromName(u"slidercolor"), 0);
    // The name of role 0 must be an empty string and not a null pointer, which this comparison
    // would reject.
    EXPECT_STREQ(ExtendedRole::name(0), "");
    // The round trip also proves the names unique: if two roles shared one, the lookup could
    // return only one of the numbers and the other would fail here.
    for (int r = 1; r <= ExtendedRole::Count; ++r)
        EXPECT_EQ(ExtendedRole::fromName(QString::fromLatin1(ExtendedRole::name(r))), r);
}

TEST(PaletteFiles, LoadingReportsMissingAndForeignDocuments)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MessageCapture capture;
    // A missing file is not an exception for the caller: it gets a default palette, and the
    // problem shows only in the message log.
    const QPalette missing = loadStandardPaletteFile(dir.filePath(QStringLiteral("none.palette")));
    EXPECT_TRUE(missing == QPalette());
    EXPECT_TRUE(capture.contains(QStringLiteral("Can not find standard palette file:")));

    const QString foreign = dir.filePath(QStringLiteral("foreign.palette"));
    // The reader throws for this document type. The loader has to turn that into a message and the
    // default palette.
    writeFile(foreign, document("<color name=\"Window\" active=\"1;2;3\"/>", "<!DOCTYPE colours>"));
    capture.clear();
    EXPECT_TRUE(loadStandardPaletteFile(foreign) == QPalette());
    EXPECT_TRUE(capture.contains(QStringLiteral("Can not parse standard palette file:")));

    const QString malformed = dir.filePath(QStringLiteral("malformed.palette"));
    // The colour element is never closed. The reader gives back its defaults for such XML without
    // throwing, so a loader that only caught exceptions would stay silent here.
    writeFile(malformed, "<palette><color name=\"SliderFrame\" active=\"1;2;3\"></palette>");
    capture.clear();
    // SliderFrame itself was readable before the error, yet it must not survive in the result.
    EXPECT_EQ(loadExtendedPaletteFile(malformed).size(), 0);
    EXPECT_TRUE(capture.contains(QStringLiteral("Can not parse extended palette file:")));
    EXPECT_TRUE(capture.contains(malformed));
}

// Every document of every theme reads back every tabulated value, or its
// contrast mend.
TEST(PaletteFiles, ThemeDocumentsHoldTheTabulatedValues)
{
    // The index picks both the theme and the column in each table row, so the theme list and the
    // row values must keep the same order.
    for (std::size_t t = 0; t < PaletteTables::kThemes.size(); ++t) {
        const char* theme = PaletteTables::kThemes[t];
        MessageCapture capture;
        const QPalette p = loadStandardPaletteFile(themeFile(theme, "Standard.palette"));
        const ExtendedPalette e = loadExtendedPaletteFile(themeFile(theme, "Extended.palette"));
        // Loading falls back to defaults on failure, so an empty log is what tells a real load
        // from a fallback.
        EXPECT_TRUE(capture.messages().isEmpty())
            << theme << ": " << capture.messages().join(QLatin1Char('\n')).toStdString();
        for (const auto& row : PaletteTables::kStandard) {
            // Finds the role by comparing names, as the inverse of standardRoleName. A row whose
            // name matches nothing leaves NoRole, and the assertion then stops the test before it
            // compares a meaningless role.
            QPalette::ColorRole role = QPalette::NoRole;
            for (int r = 0; r < QPalette::NColorRoles; ++r)
                if (QLatin1String(standardRoleName(QPalette::ColorRole(r))) == QLatin1String(row.role))
                    role = QPalette::ColorRole(r);
            ASSERT_NE(role, QPalette::NoRole) << row.role;
            const QList<QColor> want = mendedColours(theme, row.role, row.values[t]);
            // This order gives the numbers 0, 1 and 2 their meaning, both for the colours split
            // from a cell and for the group stored in a mend. Reordering it would compare the
            // wrong groups.
            const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
            for (int g = 0; g < 3; ++g)
                EXPECT_EQ(p.color(groups[g], role), want[g]) << theme << " " << row.role << " group " << g;
        }
        for (const auto& row : PaletteTables::kExtended) {
            const QString cell = QString::fromLatin1(row.values[t]);
            // An empty cell says the theme must not define the role at all. It has to be handled
            // before the cell is split into colours.
            if (cell.isEmpty()) {
                EXPECT_FALSE(e.contains(row.number)) << theme << " " << row.role;
            } else {
                // Extended roles have one colour and no groups, so only entry 0 counts. The
                // invalid fallback colour can never equal a tabulated one, so a missing role
                // fails.
                EXPECT_EQ(e.color(row.number, QColor()), mendedColours(theme, row.role, row.values[t])[0])
                    << theme << " " << row.role;
            }
        }
    }
}

TEST(PaletteFiles, EachDocumentDefinesItsRoleSet)
{
    // Builds the numbers 1 to last, minus the listed exceptions. For example, the shadow set below
    // is 128 roles less 9, which is 119.
    auto roles = [](std::initializer_list<int> without, int last) {
        QSet<int> s;
        for (int r = 1; r <= last; ++r)
            s << r;
        for (int r : without)
            s.remove(r);
        return s;
    };
    // The base is 1 to 71 plus fifteen single roles, 86 in all. Each classic theme then takes away
    // its own gaps, so VeltrinStyle ends with 83.
    QSet<int> classic = roles({}, 71);
    for (int r : {78, 79, 80, 81, 82, 84, 87, 91, 93, 94, 95, 96, 97, 98, 111})
        classic << r;
    const QSet<int> shadow = roles({17, 22, 23, 24, 25, 34, 35, 36, 45}, 128);
    const QHash<QString, QSet<int>> expected = {{QStringLiteral("VeltrinStyle"), classic - QSet<int>{3, 4, 66}},
                                                {QStringLiteral("DarkStyle"), classic - QSet<int>{96}},
                                                {QStringLiteral("MidStyle"), classic - QSet<int>{66}},
                                                {QStringLiteral("ModernStyle"), roles({}, 117)},
                                                {QStringLiteral("ModernGray"), roles({}, 117)},
                                                {QStringLiteral("ModernDarkShadow"), shadow},
                                                {QStringLiteral("ModernLightShadow"), shadow},
                                                {QStringLiteral("ModernMidShadow"), shadow}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const ExtendedPalette e = loadExtendedPaletteFile(themeFile(qPrintable(it.key()), "Extended.palette"));
        QSet<int> present;
        for (int r = 1; r <= 128; ++r)
            if (e.contains(r))
                present << r;
        // Sets are compared for equality, so adding a role to a document fails just as removing
        // one does. Either change needs the matching edit in the table above.
        EXPECT_EQ(present, it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(shadow.size(), 119);
}

TEST(PaletteFiles, DocumentsAreWellFormedXml)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed (scripts/setup.sh installs it)";
    for (const char* theme : PaletteTables::kThemes)
        for (const char* name : {"Standard.palette", "Extended.palette"}) {
            QProcess p;
            // The tool prints no document with this option, so its exit code carries the verdict
            // and its error stream explains a failure.
            p.start(xmllint, {QStringLiteral("--noout"), themeFile(theme, name)});
            // The wait also fails if the process could not start. Stopping here keeps an exit code
            // from being read for a run that never finished.
            ASSERT_TRUE(p.waitForFinished(20000));
            EXPECT_EQ(p.exitCode(), 0) << theme << "/" << name << ": " << p.readAllStandardError().toStdString();
        }
}

// The themes read their documents from the compiled-in bundle.
TEST_F(StyleAppTest, ThemesLoadTheirPalettesAndExtendedColours)
{
    QStyle* dark = createStyle(QStringLiteral("ModernDarkShadow"));
    auto* ours = qobject_cast<VeltrinStyle*>(dark);
    ASSERT_NE(ours, nullptr);
    EXPECT_EQ(ours->standardPalette().color(QPalette::Window), QColor(47, 47, 47));
    EXPECT_EQ(ours->extendedPalette(), ours->extendedPalette()); // loaded once, kept
    applyStyle(dark, 1.0);
    // This free function answers for the style applied last, unlike the calls above, which ask the
    // style object directly.
    EXPECT_EQ(extendedColor(ExtendedRole::SliderHandleColor, Qt::red), QColor(196, 196, 196));
    EXPECT_EQ(QApplication::palette().color(QPalette::Base), QColor(63, 63, 63));
    applyStyle(createStyle(QStringLiteral("VeltrinStyle")), 1.0);
    // SliderHandleColor is role 88, which is not in this theme's set. Getting the fallback shows
    // that the 196,196,196 of the theme before did not linger after the switch.
    EXPECT_EQ(extendedColor(ExtendedRole::SliderHandleColor, Qt::red), QColor(Qt::red));
    EXPECT_EQ(extendedColor(ExtendedRole::TabLineHighlight, Qt::red), QColor(85, 85, 85));
    applyStyle(createStyle(QStringLiteral("VeltrinOldStyle")), 1.0);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(230, 230, 230)); // the classic light palette
    // The same role was 85,85,85 a moment ago, so the fallback proves that this style brings no
    // colour for it and inherits none.
    EXPECT_EQ(extendedColor(ExtendedRole::TabLineHighlight, Qt::red), QColor(Qt::red));
}

// Every text role of every theme's installed palette is readable on its
// backgrounds (a view's text on its plain and its alternate rows): 4.5:1 where the control is live, 2.5:1 where it is disabled
// (still legible, plainly dimmer).
TEST_F(StyleAppTest, TextRolesReadOnTheirBackgroundsInEveryTheme)
{
    struct Pair {
        QPalette::ColorRole text, background;
    };
    // Text appears twice because views draw it on both row colours, and a palette can pass on one
    // and fail on the other.
    const Pair pairs[] = {{QPalette::Text, QPalette::Base},
                          {QPalette::Text, QPalette::AlternateBase},
                          {QPalette::WindowText, QPalette::Window},
                          {QPalette::ButtonText, QPalette::Button},
                          {QPalette::HighlightedText, QPalette::Highlight},
                          {QPalette::ToolTipText, QPalette::ToolTipBase}};
    struct Group {
        QPalette::ColorGroup group;
        const char* name;
        double least;
    };
    const Group groups[] = {{QPalette::Active, "active", 4.5},
                            {QPalette::Inactive, "inactive", 4.5},
                            {QPalette::Disabled, "disabled", 2.5}};
    // The ratio's ends and one known middle value (mid grey on white).
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(QColor(90, 90, 90), QColor(90, 90, 90)), 1.0);
    // By the usual WCAG formula, 118/255 has a linear value of about 0.181, and 1.05 / 0.231 is
    // about 4.54. That lies just above the 4.5 limit, so an error in the helper near the threshold
    // would show.
    EXPECT_NEAR(contrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
    QStringList themes = styleNames();
    themes << QStringLiteral("VeltrinOldStyle");
    for (const QString& theme : themes) {
        // The palette is read back from the application after the style is applied, so the check
        // covers what widgets receive and not just what the document says.
        applyStyle(createStyle(theme), 1.0);
        const QPalette p = QApplication::palette();
        for (const Pair& pair : pairs)
            for (const Group& g : groups) {
                const QColor fg = p.color(g.group, pair.text), bg = p.color(g.group, pair.background);
                EXPECT_GE(contrastRatio(fg, bg), g.least)
                    << theme.toStdString() << " " << standardRoleName(pair.text) << " on "
                    << standardRoleName(pair.background) << " (" << g.name << "): " << fg.name().toStdString()
                    << " on " << bg.name().toStdString();
            }
    }
}
