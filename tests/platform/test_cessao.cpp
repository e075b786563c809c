// A long loop yields to the event loop only once its interval has passed
// since the last yield: with no interval at every call, with a long one at no
// call. Whether it yielded is seen by an event posted before the call being
// delivered or not (no time is measured here).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <vector>

#include "Relogio.h"

namespace {
// Counts the events of its own type that reach it.
class Receptor : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    ++recebidos;
    return true;
  }
  int recebidos = 0;
};

constexpr int kLongo = 24 * 60 * 60 * 1000;  // a day: no loop call waits that long

struct Chamada {
  int intervalo;  // set just before the call
  bool cede;      // whether the call lets the pending events run
};
struct Caso {
  const char* nome;
  std::vector<Chamada> chamadas;
};

TEST(CedeSeDevido, YieldsOnlyWhenTheIntervalHasPassedSinceTheLastYield) {
  const std::vector<Caso> casos = {
      {"no interval: every call yields", {{0, true}, {0, true}, {0, true}}},
      {"long interval: no call yields", {{kLongo, false}, {kLongo, false}, {kLongo, false}}},
      {"a yield starts the interval again", {{0, true}, {kLongo, false}, {kLongo, false}}},
      {"the interval over at a later call", {{kLongo, false}, {kLongo, false}, {0, true}, {kLongo, false}}},
  };
  Receptor r;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    int n = 0;
    for (const Chamada& c : caso.chamadas) {
      SCOPED_TRACE(++n);
      DefineIntervaloCessao(c.intervalo);
      r.recebidos = 0;
      QCoreApplication::postEvent(&r, new QEvent(QEvent::User));
      CedeSeDevido();
      EXPECT_EQ(r.recebidos, c.cede ? 1 : 0);
      QCoreApplication::removePostedEvents(&r, QEvent::User);
    }
  }
  DefineIntervaloCessao(50);
}
}  // namespace
