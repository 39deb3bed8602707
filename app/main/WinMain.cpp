// Entry of the classroom client.
#include <cstdio>

#include "veko/BuildConfig.h"

int main(int, char**) {
  std::printf("VekoLiveClient %ls\n", VEKO_VERSION_TEXT);
  return 0;
}
