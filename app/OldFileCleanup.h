// Removal of old per-date folders: the lesson-date folders under config/ and the day folders of the
// log. Only sub-folders named by a valid date are touched; files and other names stay. Always 1.
#pragma once

#include "platform/win32/wintypes.h"

// Removes each config/<YYYY-MM-DD> folder (with the files in it) whose date is before date, a
// "YYYY-MM-DD" text. Nothing is removed when date is not a valid date of that form.
int DeleteConfigFoldersBefore(LPCWSTR date);

// Removes each log/<YYYYMMDD> day folder (with the files in it) older than today minus 7 days; today
// is "YYYYMMDD". Nothing is removed when today is not a valid date.
int DeleteOldLogFolders(LPCWSTR today);
