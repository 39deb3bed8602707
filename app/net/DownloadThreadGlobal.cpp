// Kept apart so that only a program that uses the client's worker gets it (the updater has its own).
#include "app/net/HttpDownloadThread.h"

CHttpDownloadThread g_downloadThread;
