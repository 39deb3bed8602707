// The chat's operations on a rich edit, through its text services (and its text host for
// pictures) only: text and styled runs at the end, selection, formats, picture objects of the
// chat image component at the end or at the caret, the picture under a point, and the input
// box's content as chat markup. Message functions give the message's own result; none of them
// logs or shows anything.
#pragma once

#include <string>

#include "platform/dui/RichEditApi.h"
#include "platform/ole/IChatImageObject.h"

// null when the edit has no OLE interface; the caller releases it.
IRichEditOle* RichEditGetOle(ITextServices* services);
LRESULT RichEditGetTextLength(ITextServices* services);
// The text of range into text (emptied first); the number of characters copied. 0 for no range or
// one whose first position is not below its last.
LRESULT RichEditGetTextRange(ITextServices* services, const CHARRANGE* range, std::wstring& text);
LRESULT RichEditGetSelCharFormat(ITextServices* services, CHARFORMAT2W& format);
LRESULT RichEditSetSelCharFormat(ITextServices* services, const CHARFORMAT2W& format);
LRESULT RichEditGetSel(ITextServices* services, LONG& first, LONG& last);
LRESULT RichEditSetSel(ITextServices* services, LONG first, LONG last);
// Appends text at the end; the selection stays as it was.
void RichEditAppendText(ITextServices* services, const wchar_t* text, BOOL canUndo);
// Formats the selection: face (null keeps it, at most 31 characters), points (0 keeps the size),
// colour and the four effects.
LRESULT RichEditSetSelFont(ITextServices* services, const wchar_t* face, int points, COLORREF color, BOOL bold,
                           BOOL italic, BOOL underline, BOOL link);
LRESULT RichEditSetStartIndent(ITextServices* services, LONG twips);
// Line spacing of at least 300 twips (rule 3) for the selection's paragraphs.
LRESULT RichEditSetLineSpacing(ITextServices* services);
// Appends a run in that format and indent; the selection stays as it was.
void RichEditAppendStyledText(ITextServices* services, const wchar_t* text, const wchar_t* face, int points,
                              COLORREF color, BOOL bold, BOOL italic, BOOL underline, BOOL link, LONG indentTwips,
                              BOOL canUndo);

// The size band of a picture width x height pixels: 40 under 300 pixels of height, else by the
// ratio width x 300 / height; input boxes take smaller bands.
int ChatImageSizeBand(int width, int height, bool inputBox);

// A picture object at the end of a display edit (the selection kept) / at the caret of the input
// box. The path is a local picture file or an "http://" URL (which the component does not load).
// 1 inserted, 0 failed with the edit unchanged.
int RichEditAppendImage(ITextServices* services, ITextHost* host, const wchar_t* path, int imageIndex, int faceIndex,
                        COLORREF color);
int RichEditInsertImage(ITextServices* services, ITextHost* host, const wchar_t* path, int imageIndex, int faceIndex,
                        COLORREF color);

// Appends the chat markup of the whole content to markup.
void RichEditToMarkup(ITextServices* services, std::wstring& markup);

// The chat image object whose last drawn rectangle holds (x, y) (window client coordinates):
// 1 with *image set (the caller releases it), 0 with *image null.
int RichEditImageAtPoint(ITextServices* services, int x, int y, IChatImageObject** image);
