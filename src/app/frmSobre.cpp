/*
 * Builds the about window: a fixed-size tool window with a raised panel of centred labels and an
 * Ok button, whose title and company labels are filled in by Form_Load at the end of construction.
 * The title text comes from TituloPrograma, which joins the executable's base name to the
 * compiled-in major and minor numbers. Each shadow is a separate widget made before what it
 * shadows, at the same offset from it, so the later sibling paints on top. Closing through the
 * button also deletes the window.
 */
#include "frmSobre.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "Twips.h"

namespace {
// The program's version information.
constexpr int kVersaoMaior = 1;
constexpr int kVersaoMenor = 0;
const char* const kEmpresaVersao = "Cantiluz";

constexpr Qt::WindowFlags kMoldura = Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Each label gets its own font and palette copy, so changing one label never touches another; the
// label is owned by pai through Qt's parent.
QLabel* Rotulo(QWidget* pai, const QString& texto, int x, int y, int l, int a, int pontos, bool negrito,
               const QColor& cor) {
  auto* r = new QLabel(texto, pai);
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSize(pontos);
  f.setBold(negrito);
  r->setFont(f);
  r->setGeometry(x, y, l, a);
  r->setAlignment(Qt::AlignCenter);
  QPalette p = r->palette();
  p.setColor(QPalette::WindowText, cor);
  r->setPalette(p);
  return r;
}
}  // namespace

frmSobre::frmSobre() {
  // Closing the window also deletes it, so a pointer kept to it must not be used after cmdOk
  // closes it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Sobre o autor"));
  setWindowFlags(Qt::Tool | kMoldura);
  // Outer size and place; the controls are laid out for the room inside the
  // frame.
  setFixedSize(Twips(5370), Twips(4350));
  move(Twips(3000), Twips(100));
  // The panel starts at x 12 and is 24 narrower than the inner width, which leaves 12 pixels on
  // each side.
  const int larguraInterna = Twips(5370) - 8;
  const int largura = larguraInterna - 24;
  Frame1 = new QFrame(this);
  Frame1->setObjectName("Frame1");
  Frame1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Frame1->setLineWidth(3);
  Frame1->setGeometry(12, 10, largura, 190);

  // The shadow first, so the title is drawn over it, offset by 120 twips.
  LblSombra = Rotulo(Frame1, {}, 10 + Twips(120) / 2, 14 + Twips(120) / 2, largura - 20, 40, 18, true,
                     QColor(128, 0, 0));
  LblTitulo = Rotulo(Frame1, {}, 10, 14, largura - 20, 40, 18, true, QColor(0, 0, 128));
  LblTitulo->setObjectName("LblTitulo");
  LblEmpresa = Rotulo(Frame1, {}, 10, 62, largura - 20, 24, 11, true, Qt::black);
  LblEmpresa->setObjectName("LblEmpresa");
  LblLinha1 = Rotulo(Frame1, QStringLiteral("Controle de estacionamento"), 10, 98, largura - 20, 22, 10, false,
                     Qt::black);
  LblLinha2 = Rotulo(Frame1, QStringLiteral("Entrada e saída de veículos, caixa,"), 10, 122, largura - 20, 22, 10,
                     false, Qt::black);
  LblLinha3 = Rotulo(Frame1, QStringLiteral("mensalistas, convênios e relatórios."), 10, 146, largura - 20, 22, 10,
                     false, Qt::black);

  // The button is centred in the inner width: with an inner width of 350 it would start at (350 -
  // 110) / 2 = 120.
  const QRect botao((larguraInterna - 110) / 2, 214, 110, 32);
  LblSombraOk = new QLabel(this);
  LblSombraOk->setAutoFillBackground(true);
  QPalette ps = LblSombraOk->palette();
  ps.setColor(QPalette::Window, Qt::black);
  LblSombraOk->setPalette(ps);
  // The black shadow uses the same offset as the title's shadow and is made before cmdOk, so the
  // button is drawn over it.
  LblSombraOk->setGeometry(botao.translated(Twips(120) / 2, Twips(120) / 2));
  cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
  cmdOk->setObjectName("cmdOk");
  cmdOk->setGeometry(botao);
  connect(cmdOk, &QPushButton::clicked, this, &frmSobre::cmdOk_Click);

  Form_Load();
}

QString frmSobre::TituloPrograma() {
  // completeBaseName drops only the last suffix, so "park.exe" gives "park" and the title reads
  // "park 1.0".
  const QString arquivo = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  return arquivo + QLatin1Char(' ') + QString::number(kVersaoMaior) + QLatin1Char('.') +
         QString::number(kVersaoMenor);
}

void frmSobre::Form_Load() {
  LblTitulo->setText(TituloPrograma());
  LblSombra->setText(LblTitulo->text());
  const QString empresa = QCoreApplication::organizationName();
  // An empty organization name falls back to the built-in name in kEmpresaVersao.
  LblEmpresa->setText(empresa.isEmpty() ? QString::fromLatin1(kEmpresaVersao) : empresa);
}

void frmSobre::cmdOk_Click() { close(); }
