/*
 * Looks up a game's package on the device and opens its store address with the referral link
 * appended.
 */
#include "online/promo/BrightcoGame.h"

#include "foundation/utilities/AppInstalledChecker.h"
#include "foundation/utilities/AppStoreLauncher.h"

namespace kor {

bool BrightcoGame::IsInstalled() const { return AppInstalledChecker::IsAppInstalled(packageName); }

void BrightcoGame::OpenInAppStore() const { AppStoreLauncher::Open(packageName, downloadUrl + _refererLink); }

}  // namespace kor
