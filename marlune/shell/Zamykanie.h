// Closing the main window: what is stored on the way out, and the question
// for every tab with unsaved changes.
#pragma once

class QObject;
class TForm1;

// The steps of "Zakończ program", run by that command before the window
// closes (never inside Qt's close). Stores the window geometry, saves the
// session "auto" when reopening is on, stores the file browser's folder and
// root, then asks Yes/No/Cancel for every modified tab. Returns false when
// the window must stay open: Cancel, or a document that was not saved
// (a failed save, or the save dialog of an untitled document cancelled).
// When it returns true the editors' status refresh is suspended and the
// application is asked to quit.
bool FormClose(TForm1 &okno, QObject *nadawca);
