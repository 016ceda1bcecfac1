/*
 * Walks the running editor through its screens and pop-ups and saves a grab of the main window at
 * each stop. ShowAndSettle does the moving: it switches the screen, lets events run, then checks
 * which screen is shown. A screen that did not come is recorded as missing and the tour goes on.
 * The dialogs come last because they leave the editor off line.
 */
#include "tour.h"

#include "dialog_shots.h"
#include "modal_grab.h"
#include "app/view_state.h"
#include "navigation/screen_table.h"

#include <QApplication>
#include <QMouseEvent>

namespace kdm::screenshots {

namespace {

// Long enough for a shown screen to be drawn and its first status reply shown.
constexpr int ScreenSettleMs = 700;

struct ScreenShot {
    Integer Screen;
    const char* Name;
};

constexpr ScreenShot Screens[] = {
    {ScreenBlock, "00-block"},   {ScreenInput, "01-input"},       {ScreenInputEq, "02-input-eq"},
    {ScreenRouting, "04-routing"}, {ScreenOutput, "05-output"},   {ScreenOutputEq, "06-output-eq"},
    {ScreenRemote, "07-remote"}, {ScreenGroupFader, "08-group-fader"}, {ScreenScene, "09-scene"},
};

// The pop-up screen lists, opened by their tabs on BLOCK.
struct ListShot {
    int Tab;
    const char* Name;
};

constexpr ListShot Lists[] = {{InputTab, "10-input-list"}, {OutputTab, "11-output-list"}};

void SaveMainWindow(EditorApplication& editor, PictureFolder& pictures, const QString& name)
{
    pictures.Save(name, editor.MainWindow().grab());
}

// ROUTING's level pop-up, opened as a right click on the first cell opens it.
void TakeLevelList(EditorApplication& editor, PictureFolder& pictures)
{
    const QString name = QStringLiteral("04-routing-levels");
    // Null covers both cases, a screen that did not come and a cell not found by its object name.
    QWidget* cell = ShowAndSettle(editor, ScreenRouting)
                        ? editor.ShownScreen()->findChild<QWidget*>(ControlObjectName({ControlArray::Command3, 0}))
                        : nullptr;
    if (!cell) {
        pictures.Missing(name, QStringLiteral("ROUTING or its first cell was not shown"));
        return;
    }
    const QPointF centre = QRectF(cell->rect()).center();
    // A mouse event carries the buttons held after it, so the right button is in the set for the
    // press and gone from it for the release.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, centre, cell->mapToGlobal(centre), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(cell, &click);
    }
    Settle(ScreenSettleMs);
    SaveMainWindow(editor, pictures, name);
    // Hidden only after the grab, which needs the pop-up open.
    editor.ShownScreen()->HideMatrixList();
}

} // namespace

bool ShowAndSettle(EditorApplication& editor, Integer screen)
{
    if (!editor.ShownScreen() || editor.ShownScreen()->Id() != screen)
        editor.Navigator().ShowScreen(screen);
    // The wait also applies to a screen already shown, and the screen is looked up afresh
    // afterwards, since events handled meanwhile may change it.
    Settle(ScreenSettleMs);
    return editor.ShownScreen() && editor.ShownScreen()->Id() == screen;
}

void TakeTour(EditorApplication& editor, PictureFolder& pictures)
{
    for (const ScreenShot& shot : Screens) {
        if (ShowAndSettle(editor, shot.Screen))
            SaveMainWindow(editor, pictures, QLatin1String(shot.Name));
        else
            pictures.Missing(QLatin1String(shot.Name), QStringLiteral("the screen was not shown"));
    }
    TakeLevelList(editor, pictures);
    // The level list is taken on ROUTING, while the tabs below are clicked on BLOCK.
    ShowAndSettle(editor, ScreenBlock);
    for (const ListShot& shot : Lists) {
        editor.Navigator().TabClick(*editor.ShownScreen(), shot.Tab);
        Settle(ScreenSettleMs);
        SaveMainWindow(editor, pictures, QLatin1String(shot.Name));
        CloseScreenList(editor.ShownScreen()->Shell());
    }
    TakeDialogs(editor, pictures);
}

} // namespace kdm::screenshots
