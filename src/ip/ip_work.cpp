// The area-5 work record and its put-aside.
#include "ip/ip_work.h"

#include <utility>

IpWork ipWork;

void ExchangeIpWork(std::shared_ptr<void>& aside) {
  if (!aside) aside = std::make_shared<IpWork>();
  // The tableau chain's current record and the trees' current nodes point
  // into their lists and trees, which change hands whole.
  std::swap(ipWork, *static_cast<IpWork*>(aside.get()));
}
