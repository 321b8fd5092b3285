// Every window of the program wholly on a screen: the main window, the
// dialogs, boxes and tool windows, at each showing and whenever one grows
// while shown.
#pragma once

class QWidget;

namespace marlune {

// Puts the whole window, frame and all (as the platform knows the frame
// then), on the screen that holds its middle, else its own: its size
// bounded by that screen's available area (never under its least size),
// its place moved only as far as it takes. A window larger than the area
// even at its least size starts at the area's left or top edge. A
// maximised, full-screen or minimised window is left as it is.
void zmiesc_na_ekranie(QWidget &okno);

// Keeps every top-level window of the application (not pop-ups or tool
// tips) on its screen: at each showing, once its own show handlers have
// placed it and before the window system shows it, and after the program
// has made it grow while shown (a window the user moves or resizes is
// left where the user has it). Installed once per application object;
// later calls do nothing.
void trzymaj_okna_na_ekranie();

} // namespace marlune
