// The comment editor: a full-screen word-wrapping text editor over the help
// picture, driven by the handheld's buttons and the on-screen keypad. The
// main menu opens it on the game's comment ("txt/<game>.txt"), the cheat
// menu on the shared cheat list ("cheat.txt").
//
// Its document (frontend/editor_doc.h) is made on the first use and kept
// for the whole run: reopening the same file shows it as it was left,
// cursor and scroll included; another file replaces it, but only after
// asking when the text in it is not saved (X save, Y drop, anything else
// stays with it). SELECT leaves and saves a changed document; START with
// both shoulders ends the program without saving; leaving the program
// (the window's close button) over unsaved text asks first, and a second
// close while it asks ends it without saving. On a
// keyboard, text is typed as it is, with Enter, Backspace, Delete, the
// arrows, Home and End.
#pragma once

struct App;

// Runs the editor screen on the file at `path` until the user leaves,
// from a caller that still blocks. Waits until no button is held before
// it starts and before it returns; the screen is left as the editor drew
// it. A path the system would not open (PATH_MAX or longer) is not opened.
void editor_run(App *app, const char *path);

// Saves the document as the save action asks (frontend/app_do_files.h):
// true when saved; false keeps the editor open with the text, saying why
// and asking again.
bool editor_save_document(App *app);

// Frees the document (nothing when the editor was never opened).
void editor_release(App *app);
