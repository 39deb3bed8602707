#include "media/im/LoginInfo.h"

#include "veko/BuildConfig.h"

LoginInfo::LoginInfo() {
  texts[kAccountType] = L"815";
  texts[kAppIdAt3rd] = VEKO_DEFAULT_APP_ID;
  texts[kSdkAppId] = VEKO_DEFAULT_APP_ID;
}
