/*
 * Answers the navigation's questions about a screen from one constant table: its own tab, form
 * name, picture files and whether it has Copy. Find is the shared lookup, and an id without a row
 * yields an empty, false or null result, not an error. The way back, from a tab or list entry to a
 * screen, is written out in separate functions, so a change of tab has to be made in both places.
 */
#include "navigation/screen_table.h"

#include <array>

namespace kdm {

namespace {

struct ScreenRow {
    Integer Id;
    const char* Form;
    int OwnTab;
    const char* Picture; // "b_<picture>_on.bmp" and "..._off.bmp"
    bool Copy;
};

constexpr std::array<ScreenRow, 9> Screens{{
    {ScreenBlock, "frmBlock", 0, "block", false},
    {ScreenInput, "frmInput", InputTab, "input", true},
    {ScreenInputEq, "frmInputEq", InputTab, "input", true},
    {ScreenRouting, "frmRouting", 3, "routing", false},
    {ScreenOutput, "frmOutput", OutputTab, "output", true},
    {ScreenOutputEq, "frmOutputEq", OutputTab, "output", true},
    {ScreenRemote, "frmRemote", 5, "remote", false},
    {ScreenGroupFader, "frmGroup", 2, "groupfader", false},
    {ScreenScene, "frmScene", 6, "scene", false},
}};

const ScreenRow* Find(Integer screen)
{
    for (const ScreenRow& row : Screens)
        if (row.Id == screen)
            return &row;
    return nullptr;
}

QString PictureFile(const char* name, const char* state)
{
    return QStringLiteral("b_%1_%2.bmp").arg(QLatin1String(name), QLatin1String(state));
}

} // namespace

QStringList ScreenListEntries()
{
    return {QStringLiteral("OVERVIEW"), QStringLiteral("EQ")};
}

bool IsEditorScreen(Integer screen)
{
    return Find(screen) != nullptr;
}

std::optional<int> OwnTab(Integer screen)
{
    if (const ScreenRow* row = Find(screen))
        return row->OwnTab;
    return std::nullopt;
}

std::optional<ScreenId> TabTarget(int tab)
{
    switch (tab) {
    case 0: return ScreenBlock;
    case 2: return ScreenGroupFader;
    case 3: return ScreenRouting;
    case 5: return ScreenRemote;
    case 6: return ScreenScene;
    // The list tabs 1 and 4 end here too, since they lead to no single screen.
    default: return std::nullopt;
    }
}

std::optional<ScreenId> ScreenOfListEntry(int list, int entry)
{
    // This also catches a list with no entry selected, which Choose relies on to keep it open.
    if (entry != OverviewEntry && entry != EqEntry)
        return std::nullopt;
    if (list == InputList)
        return entry == OverviewEntry ? ScreenInput : ScreenInputEq;
    if (list == OutputList)
        return entry == OverviewEntry ? ScreenOutput : ScreenOutputEq;
    return std::nullopt;
}

QStringList TabPictureFiles(Integer screen)
{
    const ScreenRow* row = Find(screen);
    if (!row)
        return {};
    // The order must match TabPicture, which counts from 1: InputOff is 4, the fourth file. On an
    // INPUT screen the first and third files are the same.
    return {PictureFile(row->Picture, "on"), PictureFile(row->Picture, "off"), PictureFile("input", "on"),
            PictureFile("input", "off"), PictureFile("output", "on"), PictureFile("output", "off")};
}

QString FormName(Integer screen)
{
    const ScreenRow* row = Find(screen);
    return row ? QString::fromLatin1(row->Form) : QString();
}

bool HasCopyCommand(Integer screen)
{
    const ScreenRow* row = Find(screen);
    return row && row->Copy;
}

} // namespace kdm
