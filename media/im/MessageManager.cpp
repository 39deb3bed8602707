#include "media/im/MessageManager.h"

#include <string>

#include "app/Log.h"

CMessageManager g_messageManager;

CMessageManager::CMessageManager() { InitializeCriticalSection(&m_rawLock); }

CMessageManager::~CMessageManager() { DeleteCriticalSection(&m_rawLock); }

void CMessageManager::ClearForLesson() {
  m_outChatQueue.Clear();
  m_outCustomQueue.Clear();
  m_chatDisplayQueue.Clear();
  m_inCustomQueue.Clear();
  ClearRawMessages();
}

void CMessageManager::AppendRawMessages(const std::vector<TIMMessage>& msgs) {
  EnterCriticalSection(&m_rawLock);
  // A guard for when nobody drains: the oldest go first, one log line per burst (the burst ends
  // once the queue was below the bound again).
  if (m_rawMessages.size() < kMaxRawMessages) m_rawOverflowLogged = false;
  m_rawMessages.insert(m_rawMessages.end(), msgs.begin(), msgs.end());
  std::size_t dropped = 0;
  if (m_rawMessages.size() > kMaxRawMessages) {
    dropped = m_rawMessages.size() - kMaxRawMessages;
    m_rawMessages.erase(m_rawMessages.begin(), m_rawMessages.begin() + static_cast<std::ptrdiff_t>(dropped));
  }
  const bool log = dropped > 0 && !m_rawOverflowLogged;
  if (log) m_rawOverflowLogged = true;
  LeaveCriticalSection(&m_rawLock);
  if (log) {
    const std::wstring line = L"CMessageManager: incoming messages not drained, the oldest dropped beyond " +
                              std::to_wstring(kMaxRawMessages);
    WriteLog(line.c_str(), 1);
  }
}

void CMessageManager::ClearRawMessages() {
  EnterCriticalSection(&m_rawLock);
  m_rawMessages.clear();
  LeaveCriticalSection(&m_rawLock);
}

std::size_t CMessageManager::RawMessageCount() {
  EnterCriticalSection(&m_rawLock);
  const std::size_t n = m_rawMessages.size();
  LeaveCriticalSection(&m_rawLock);
  return n;
}

void CMessageManager::SetMainWindowHandle(HWND window) {
  std::lock_guard lock(m_linkLock);
  m_mainWindow = window;
}

HWND CMessageManager::GetMainWindowHandle() const {
  std::lock_guard lock(m_linkLock);
  return m_mainWindow;
}

void CMessageManager::SetVideoViewFlags(std::shared_ptr<ImSessionFlags> flags) {
  std::lock_guard lock(m_linkLock);
  m_videoViewFlags = std::move(flags);
}

std::shared_ptr<ImSessionFlags> CMessageManager::GetVideoViewFlags() const {
  std::lock_guard lock(m_linkLock);
  return m_videoViewFlags;
}
