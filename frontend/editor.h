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

// Names the file the editor pushed with SCREEN_EDITOR_NAMED opens (the
// document and the screen's state made on the first use). false when
// memory is short or the path is PATH_MAX or longer: then no file
// is named and the editor leaves at once.
bool editor_name_file(App *app, const char *path);

// Closing the window while the editor is on top asks first: true while
// the text is unsaved and the question has not been put yet. The loop
// then hands the close to the editor's update instead of ending.
bool editor_asks_before_quit(const App *app);

// Saves the document as the save action asks (frontend/app_do_files.h):
// true when saved; false keeps the editor open with the text, saying why
// and asking again.
bool editor_save_document(App *app);

// Frees the document (nothing when the editor was never opened).
void editor_release(App *app);
