// Screenshot file numbers: screenshot_<n>.png in the screenshot folder,
// n counting up without end, so no picture is ever written over.
#pragma once

// The number of a file name "screenshot_<n>.png" (n decimal digits only, no
// sign, at most 9 digits), or -1 for any other name.
int screenshot_number_of(const char *name);

// One past the highest number of the screenshot files in `folder` (0 when
// there is none, or the folder cannot be read): where the next run goes on.
int screenshot_next_number(const char *folder);
