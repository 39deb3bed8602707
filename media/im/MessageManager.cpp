#include "media/im/MessageManager.h"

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
  m_rawMessages.insert(m_rawMessages.end(), msgs.begin(), msgs.end());
  LeaveCriticalSection(&m_rawLock);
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
