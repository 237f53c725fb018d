// The area-6 work record and its put-aside.
#include "nlp/nlp_work.h"

#include <utility>

NlpWork nlpWork;

void ExchangeNlpWork(std::shared_ptr<void>& aside) {
  if (!aside) aside = std::make_shared<NlpWork>();
  std::swap(nlpWork, *static_cast<NlpWork*>(aside.get()));
}
