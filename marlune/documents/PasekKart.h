// The document tab strip under the mouse and the wheel, tab dragging, the
// hint with the document's path, and the states of the tab pop-up and of
// the "Plik" menu just before they open. Points are in the coordinates of
// PageControl1's tab bar.
#pragma once

#include <Qt>

class QAction;
class QObject;
class QPoint;
class TForm1;

// The document tab under a point of the tab bar; -1 beside the tabs (the
// parked designed page never counts).
int karta_pod_punktem(const TForm1 &okno, const QPoint &punkt);

// A press on the tab strip. A left press has already made the tab under
// the pointer active (the tab bar filter does that first).
void PageControl1MouseDown(TForm1 &okno, Qt::MouseButton przycisk, const QPoint &punkt);
// Whether a drag from `zrodlo` may be dropped on the strip.
bool PageControl1DragOver(TForm1 &okno, QObject *zrodlo);
void PageControl1DragDrop(TForm1 &okno, const QPoint &punkt);
void PageControl1EndDrag(TForm1 &okno);
void PageControl1MouseMove(TForm1 &okno, const QPoint &punkt, const QPoint &globalny);
void PageControl1MouseLeave(TForm1 &okno);
void PageControl1MouseWheelDown(TForm1 &okno);
void PageControl1MouseWheelUp(TForm1 &okno);
void PageControl1ContextPopup(TForm1 &okno, const QPoint &globalny);
void PM_KartaPopup(TForm1 &okno);
void MenuItem545Click(TForm1 &okno, QObject *nadawca);   // "Przejdź do następnej karty"
void MenuItem1Click(TForm1 &okno, QObject *nadawca);     // the "Plik" menu opens

// Caption and icon of a read-only toggle for the active tab.
void ustaw_przelacznik_tylko_do_odczytu(TForm1 &okno, QAction *pozycja);

// Routes the tab bar's mouse, wheel, leave and context-menu events to the
// handlers above (installed by the registration). A press, the wheel, the
// bar's keys and a screen reader's press of a tab are commands: given while
// another command runs, they wait for it (shell/Polecenia.h).
void podlacz_pasek_kart(TForm1 &okno);
