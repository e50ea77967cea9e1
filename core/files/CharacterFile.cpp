#include "files/CharacterFile.h"

#include "files/ExperienceSection.h"
#include "files/PlaySection.h"
#include "platform/CodePage.h"

#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <limits>

namespace {

// Cuts text at every CR, LF or CR LF, each piece decoded by decode.
template <typename Text, typename Decode> QStringList SplitLines(Text text, Decode decode)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(decode(text.sliced(start, i - start)));
        if (c == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(decode(text.sliced(start)));
    return lines;
}

// The text as UTF-8 when it has bytes beyond ASCII and all of it is valid UTF-8.
// Without a byte-order mark, only when every letter is one the code page has
// too: what an editor makes of our own file. Code-page text seldom pairs up
// as UTF-8, and when it does ("é€Ÿ" as UTF-8 is one CJK letter) it gives
// letters no character file of ours could hold.
std::optional<QString> AsUtf8(QByteArrayView bytes, bool marked)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    if (!marked && !std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && CodePage::Windows1252Byte(c) > 0);
        }))
        return std::nullopt;
    return text;
}

} // namespace

CharacterText DecodeCharacterFile(QByteArrayView bytes)
{
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    if (marked)
        bytes = bytes.sliced(3);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes = bytes.first(nul);
    CharacterText text;
    if (const std::optional<QString> utf8 = AsUtf8(bytes, marked)) {
        text.ReadAsUtf8 = true;
        text.Lines =
            SplitLines(QStringView(*utf8), [](QStringView line) { return line.toString(); });
    } else {
        text.Lines = SplitCodePageLines(bytes);
    }
    return text;
}

QStringList SplitCharacterFile(QByteArrayView bytes)
{
    return DecodeCharacterFile(bytes).Lines;
}

QStringList SplitCodePageLines(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes = bytes.first(nul);
    return SplitLines(bytes, [](QByteArrayView line) { return CodePage::FromWindows1252(line); });
}

FileMessage Utf8FileMessage(const QString& fileName)
{
    return {QStringLiteral("Warning: UTF-8 text"),
            u"File \"" + FileTitle(fileName) +
                u"\" was saved as UTF-8 text, not in the Windows code page of character files; "
                u"its letters were read as UTF-8. Saving writes the code page again, and a "
                u"letter it lacks becomes \"?\"."};
}

QByteArray CharacterFileBytes(const QStringList& lines, QList<int>* lossyLines)
{
    qsizetype total = 0;
    for (const QString& line : lines)
        total += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(total);
    for (int i = 0; i < lines.size(); ++i) {
        if (lossyLines) {
            if (std::optional<QByteArray> exact = CodePage::ToWindows1252Exact(lines[i])) {
                bytes += *exact;
            } else {
                bytes += CodePage::ToWindows1252(lines[i]);
                lossyLines->append(i);
            }
        } else {
            bytes += CodePage::ToWindows1252(lines[i]);
        }
        bytes += "\r\n";
    }
    return bytes;
}

std::optional<int> StrictWholeNumber(QStringView line)
{
    qsizetype i = 0;
    const qsizetype size = line.size();
    while (i < size && line[i] == u' ')
        ++i;
    bool negative = false;
    if (i < size && (line[i] == u'+' || line[i] == u'-')) {
        negative = line[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < size && line[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < size && line[i] == u'0' && (line[i + 1] == u'x' || line[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == size)
        return std::nullopt;
    // The magnitude may reach 2^31 for a negative number.
    constexpr long long limit = 1LL << 31;
    long long magnitude = 0;
    for (; i < size; ++i) {
        const char16_t c = line[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    if (!negative && magnitude == limit)
        return std::nullopt;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

namespace {

// The shortest decimal text of the factor in ASCII digits, whatever digits the
// user's locale writes. The decimal separator is the locale's where the code page
// has it ("0,5" under a decimal-comma locale), else a point: the Arabic separator
// would reach the file as '?'. A reader takes only "1" as normal cost, so every
// other text reads back as half cost.
QString CostFactorText(float factor)
{
    QString text = QString::number(double(factor), 'g', QLocale::FloatingPointShortest);
    const QString separator = QLocale().decimalPoint();
    if (separator.size() == 1 && !separator[0].isDigit() &&
        CodePage::Windows1252Byte(separator[0]) > 0)
        text.replace(u'.', separator[0]);
    return text;
}

// Appends the lines of one record in the order of the file.
class Writer
{
public:
    explicit Writer(const CharacterRecord& record) : R(record) {}

    QStringList Lines()
    {
        Out.append(CurrentBanner);
        for (TextField f : {TextField::Name, TextField::Player, TextField::Chronicle,
                            TextField::Nature, TextField::Demeanor, TextField::Clan,
                            TextField::Generation, TextField::Haven, TextField::Concept})
            Text(TextOf(R, f));
        for (int row = 0; row < StandardAbilityRows; ++row) {
            Number(R.TalentDots[row]);
            Number(R.SkillDots[row]);
            Number(R.KnowledgeDots[row]);
        }
        Rows(RowGroup::Abilities, StandardAbilityRows);
        Rows(RowGroup::SecAbilities, 0);
        Rows(RowGroup::Disciplines, 0);
        Rows(RowGroup::Backgrounds, 0);
        Number(R.Conscience);
        Number(R.SelfControl);
        Number(R.Courage);
        Rows(RowGroup::Merits, 0);
        Rows(RowGroup::Flaws, 0);
        Text(R.Path);
        Number(R.HumanityBought);
        Number(R.WillpowerBought);
        const QStringList notes = SplitCodePageLines(R.Notes);
        Number(notes.size());
        Out += notes;
        Priorities(R.AttributePriorities);
        Priorities(R.AbilityPriorities);
        for (TextField f :
             {TextField::DisciplineEdit, TextField::BackgroundEdit, TextField::VirtueEdit,
              TextField::MaxPrimaryEdit, TextField::MaxSecondaryEdit, TextField::MaxHumanityEdit,
              TextField::FreebiesEdit, TextField::VirtueNamesEdit})
            Text(TextOf(R, f));
        Out.append(CostFactorText(R.SecondaryCostFactor));
        Flag(R.GolcondaEnabled);
        Number(R.GolcondaChoice);
        for (int t = int(Trait::Strength); t <= int(Trait::Wits); ++t)
            Number(RatingOf(R, Trait(t)));
        Number(R.SelectedBooks.Count());
        for (const QString& title : R.SelectedBooks)
            Text(title);
        Flag(R.HumanityDependent);
        Flag(R.WillpowerDependent);
        Number(R.Humanity);
        Number(R.Willpower);
        Text(R.StartingGenerationEdit);
        Flag(R.ElysiumDisciplines);
        Flag(R.DirtySecretsDisciplines);
        Flag(R.ElderRules);
        if (HasExperienceSection(R.Experience))
            AppendExperienceSection(R.Experience, Out);
        AppendPlaySection(R.Play, Out);
        return std::move(Out);
    }

private:
    void Number(int value) { Out.append(QString::number(value)); }
    void Flag(bool value) { Out.append(value ? QStringLiteral("1") : QStringLiteral("0")); }

    void Text(const QString& text)
    {
        if (!text.contains(u'\r') && !text.contains(u'\n') && !text.contains(QChar(0))) {
            Out.append(text);
            return;
        }
        QString line = text;
        for (QChar& c : line) {
            if (c == u'\r' || c == u'\n' || c == QChar(0))
                c = u' ';
        }
        Out.append(line);
    }

    // The counter and rows first to count - 1. A counter outside the rows that
    // exist is written as the nearest one that does, so that the count and the
    // rows written always agree.
    void Rows(RowGroup group, int first)
    {
        const int count = std::clamp(RowCountOf(R, group), first, RowCapacity);
        Number(count);
        for (int row = first; row < count; ++row) {
            for (RowList list : ListsOf(group)) {
                Text(NamesOf(R, list)[row]);
                if (const RowRatings* ratings = RatingsOf(R, list))
                    Number((*ratings)[row]);
            }
        }
    }

    void Priorities(const ChooserPriorities& p)
    {
        for (int v : {p.CategoryOne, p.CategoryTwo, p.CategoryThree, p.ValueFirst, p.ValueSecond,
                      p.ValueThird})
            Number(v);
    }

    const CharacterRecord& R;
    QStringList Out;
};

} // namespace

QStringList WriteCharacter(const CharacterRecord& record)
{
    return Writer(record).Lines();
}
