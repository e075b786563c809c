/*
 * Shows a frameless splash whose picture is drawn at the window's own size, then hands over to the
 * main window and the cash-opening window. showEvent starts the 1500 ms timer only while no
 * handover has happened. Timer1_Timer checks and sets entregue_ so the handover runs once, even if
 * the window is shown again or the timer fires again.
 */
#include "frmSplash.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include "Dialogos.h"
#include "Janelas.h"
#include "frmAbreCaixa.h"

#include "frmPrincipal.h"

namespace {
// The built-in picture: the program's name over a blue gradient.
QPixmap Figura(const QSize& tamanho) {
  QPixmap p(tamanho);
  QPainter g(&p);
  QLinearGradient fundo(0, 0, 0, tamanho.height());
  fundo.setColorAt(0, QColor(0, 40, 110));
  fundo.setColorAt(1, QColor(0, 110, 190));
  g.fillRect(p.rect(), fundo);
  QFont f = g.font();
  f.setBold(true);
  // The text height follows the picture: a 200-pixel-high splash gets 50-pixel letters.
  f.setPixelSize(tamanho.height() / 4);
  g.setFont(f);
  g.setPen(Qt::white);
  g.drawText(p.rect(), Qt::AlignCenter, "CANTILUZ");
  return p;
}
}  // namespace

frmSplash::frmSplash() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  Image1 = new QLabel;
  Image1->setScaledContents(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Image1);
  Timer1 = new QTimer(this);
  Timer1->setInterval(1500);
  connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
  Form_Load();
}

void frmSplash::Form_Load() {
  Dialogos::Centraliza(this, 2610, 7125);
  // The picture is drawn after Centraliza, for whatever size the window has by then.
  Image1->setPixmap(Figura(size()));
}

void frmSplash::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!entregue_) Timer1->start();
}

// Hands over once: closes the splash, shows the main window and the cash
// opening modally.
void frmSplash::Timer1_Timer() {
  // The timer is stopped first, so it acts as a single shot.
  Timer1->stop();
  if (entregue_) return;
  entregue_ = true;
  // With WA_DeleteOnClose the deletion is deferred, so the lines below still run.
  close();
  frmPrincipal* principal = JanelaUnica<frmPrincipal>::Obtem();
  // An already visible main window is left as it is and is not maximized again.
  if (!principal->isVisible()) principal->showMaximized();
  Janelas::MostraModal(JanelaUnica<frmAbreCaixa>::Obtem());
}
