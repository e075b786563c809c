#include "Som.h"

#include <QFileInfo>
#include <QUrl>

#if defined(CANTILUZ_COM_SOM)
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

namespace {
Som::Gancho g_gancho;
}  // namespace

namespace Som {
void DefineGancho(Gancho g) { g_gancho = std::move(g); }

void Toca(const QString& arquivo) {
  if (!QFileInfo(arquivo).isFile()) return;
  if (g_gancho) {
    g_gancho(arquivo);
    return;
  }
#if defined(CANTILUZ_COM_SOM)
  if (QMediaDevices::audioOutputs().isEmpty()) return;
  // One effect for the whole run: it must outlive the call to keep playing.
  static QSoundEffect* efeito = nullptr;
  if (!efeito) efeito = new QSoundEffect();
  efeito->stop();
  efeito->setSource(QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath()));
  efeito->play();
#endif
}
}  // namespace Som
