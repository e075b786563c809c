#include "frmRelatorio.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "Caixas.h"
#include "Config.h"
#include "Janelas.h"
#include "Relogio.h"

namespace {
QMap<QString, QPointer<frmRelatorio>>& Abertas() {
  static QMap<QString, QPointer<frmRelatorio>> m;
  return m;
}
std::function<bool(QPrinter&)> ganchoDialogo;
std::function<QString()> ganchoPdf;

// A4 paper, portrait, in twips.
QSize PapelA4() {
  const QSizeF pt = QPageSize(QPageSize::A4).size(QPageSize::Point);
  return QSize(qRound(pt.width() * ModeloPagina::kTwipsPorPonto), qRound(pt.height() * ModeloPagina::kTwipsPorPonto));
}
}  // namespace

// The preview: the current page on white paper at the chosen zoom.
class VistaPagina : public QWidget {
 public:
  explicit VistaPagina(frmRelatorio* f) : QWidget(nullptr), f_(f) {}
  double Escala() const { return f_->zoom_ * logicalDpiX() / 1440.0; }
  void Ajusta() {
    const QSize p = PapelA4();
    setFixedSize(qRound(p.width() * Escala()), qRound(p.height() * Escala()));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(Escala(), Escala());
    const ModeloPagina::Margens& m = f_->layout_.margens;
    p.translate(m.esquerda, m.topo);
    if (f_->NumeroPaginas() > 0) ModeloPagina::Desenha(p, f_->Pagina(f_->pagina_));
  }

 private:
  frmRelatorio* f_;
};

frmRelatorio::frmRelatorio() : QWidget(nullptr) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* barra = new QHBoxLayout;
  cmdPrimeira = new QPushButton(QStringLiteral("|<"), this);
  cmdAnterior = new QPushButton(QStringLiteral("<"), this);
  lblPagina = new QLabel(this);
  cmdProxima = new QPushButton(QStringLiteral(">"), this);
  cmdUltima = new QPushButton(QStringLiteral(">|"), this);
  cboZoom = new QComboBox(this);
  for (int z : {50, 75, 100, 125, 150, 200}) cboZoom->addItem(QString::number(z) + QLatin1Char('%'), z);
  cboZoom->setCurrentIndex(2);
  cmdImprimir = new QPushButton(QStringLiteral("&Imprimir..."), this);
  cmdPdf = new QPushButton(QStringLiteral("Salvar em &PDF..."), this);
  cmdFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  for (QWidget* w : {static_cast<QWidget*>(cmdPrimeira), static_cast<QWidget*>(cmdAnterior),
                     static_cast<QWidget*>(lblPagina), static_cast<QWidget*>(cmdProxima),
                     static_cast<QWidget*>(cmdUltima), static_cast<QWidget*>(cboZoom)})
    barra->addWidget(w);
  barra->addStretch();
  barra->addWidget(cmdImprimir);
  barra->addWidget(cmdPdf);
  barra->addWidget(cmdFechar);
  areaPagina = new QScrollArea(this);
  areaPagina->setBackgroundRole(QPalette::Dark);
  areaPagina->setAlignment(Qt::AlignHCenter);
  auto* vista = new VistaPagina(this);
  vista_ = vista;
  areaPagina->setWidget(vista);
  auto* col = new QVBoxLayout(this);
  col->addLayout(barra);
  col->addWidget(areaPagina);
  resize(900, 700);

  leitura_ = new QTimer(this);
  leitura_->setInterval(0);
  connect(leitura_, &QTimer::timeout, this, [this] {
    if (dados_.LeMais(500)) leitura_->stop();
  });

  connect(cmdPrimeira, &QPushButton::clicked, this, [this] { cmdPrimeira_Click(); });
  connect(cmdAnterior, &QPushButton::clicked, this, [this] { cmdAnterior_Click(); });
  connect(cmdProxima, &QPushButton::clicked, this, [this] { cmdProxima_Click(); });
  connect(cmdUltima, &QPushButton::clicked, this, [this] { cmdUltima_Click(); });
  connect(cboZoom, &QComboBox::currentIndexChanged, this, [this] { cboZoom_Click(); });
  connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
  connect(cmdPdf, &QPushButton::clicked, this, [this] { cmdPdf_Click(); });
  connect(cmdFechar, &QPushButton::clicked, this, &QWidget::close);
}

// A window counts as open from its showing to its closing, also while the
// main window around it is hidden.
frmRelatorio* frmRelatorio::Janela(const QString& layout) {
  frmRelatorio* f = Abertas().value(layout).data();
  return f && !f->isHidden() ? f : nullptr;
}

frmRelatorio* frmRelatorio::Mostra(const MotorRelatorio::Layout& layout, MotorRelatorio::Tabela dados,
                                   const QString& titulo) {
  QPointer<frmRelatorio>& p = Abertas()[layout.nome];
  if (!p || p->isHidden()) {
    if (p) p->deleteLater();
    p = new frmRelatorio();
  }
  p->Define(layout, std::move(dados), titulo);
  if (QMdiArea* area = Janelas::AreaMdi()) {
    // Inside the main window's working area, where it never covers the menu
    // bar or the toolbar: at the area's top left, as large as the area allows
    // up to its own size, not maximised (the desks stay reachable). A second
    // run brings the same child to the front.
    const bool nova = !p->parentWidget();
    if (nova) p->move(0, 0);
    Janelas::MostraFilho(p);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget()); sub && nova) {
      QSize tamanho(900, 700);
      if (area->isVisible()) tamanho = tamanho.boundedTo(area->viewport()->size());
      sub->resize(tamanho);
    }
  } else {
    p->show();
    p->raise();
  }
  // The page takes the keyboard (the arrows and page keys scroll it). Given
  // while a prompt is still the active window, it is where the main window
  // puts the focus back when the prompt closes, so the report stays the
  // active child, in front of the desks, instead of the window that had the
  // focus before.
  p->areaPagina->setFocus(Qt::OtherFocusReason);
  p->activateWindow();
  return p.data();
}

void frmRelatorio::Define(const MotorRelatorio::Layout& layout, MotorRelatorio::Tabela dados, const QString& titulo) {
  layout_ = layout;
  dados_ = std::move(dados);
  hoje_ = Relogio::Hoje();
  plano_ = MotorRelatorio::Planeja(layout_, dados_.NumLinhas(), AlturaUtil());
  setWindowTitle(titulo);
  pagina_ = 1;
  Atualiza();
  // The rows not shown yet are read in the background, so the report holds
  // all of them soon and lets go of the database.
  if (dados_.fonte) leitura_->start();
}

int frmRelatorio::AlturaUtil() const { return PapelA4().height() - layout_.margens.topo - layout_.margens.base; }

ModeloPagina::Pagina frmRelatorio::Pagina(int n) const {
  return MotorRelatorio::MontaPagina(layout_, dados_, plano_, n, AlturaUtil(), hoje_);
}

void frmRelatorio::MostraPagina(int n) {
  if (n < 1 || n > NumeroPaginas()) return;
  pagina_ = n;
  Atualiza();
}

void frmRelatorio::Atualiza() {
  lblPagina->setText(QStringLiteral("Página %1 de %2").arg(pagina_).arg(NumeroPaginas()));
  cmdPrimeira->setEnabled(pagina_ > 1);
  cmdAnterior->setEnabled(pagina_ > 1);
  cmdProxima->setEnabled(pagina_ < NumeroPaginas());
  cmdUltima->setEnabled(pagina_ < NumeroPaginas());
  static_cast<VistaPagina*>(vista_)->Ajusta();
}

void frmRelatorio::cboZoom_Click() {
  zoom_ = cboZoom->currentData().toInt() / 100.0;
  Atualiza();
}

bool frmRelatorio::Imprime(QPrinter& impressora) {
  try {
    ModeloPagina::Documento doc;
    doc.margens = layout_.margens;
    // The pages are laid out again for the paper the printer has.
    ModeloPagina::AplicaMargens(impressora, doc);
    const QSizeF papel = impressora.pageLayout().fullRect(QPageLayout::Point).size();
    const int altura = qRound(papel.height() * ModeloPagina::kTwipsPorPonto) - layout_.margens.topo -
                       layout_.margens.base;
    dados_.LeTudo();
    const auto plano = MotorRelatorio::Planeja(layout_, dados_.NumLinhas(), altura);
    for (int n = 1; n <= static_cast<int>(plano.size()); ++n)
      doc.paginas.push_back(MotorRelatorio::MontaPagina(layout_, dados_, plano, n, altura, hoje_));
    return ModeloPagina::Imprime(impressora, doc);
  } catch (const std::exception&) {
    MsgBox(QStringLiteral("Erro na impressão"), Icone::Informacao, QStringLiteral("Atenção"));
    return false;
  }
}

void frmRelatorio::cmdImprimir_Click() {
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setPageSize(QPageSize(QPageSize::A4));
  bool ok;
  if (ganchoDialogo) {
    ok = ganchoDialogo(impressora);
  } else {
    QPrintDialog d(&impressora, this);
    ok = d.exec() == QDialog::Accepted;
  }
  if (ok) Imprime(impressora);
}

void frmRelatorio::cmdPdf_Click() {
  QString arquivo;
  if (ganchoPdf) {
    arquivo = ganchoPdf();
  } else {
    arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar em PDF"),
                                           Config::PastaArquivos() + QLatin1Char('/') + windowTitle().trimmed() +
                                               QStringLiteral(".pdf"),
                                           QStringLiteral("PDF (*.pdf)"));
  }
  if (arquivo.isEmpty()) return;
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setPageSize(QPageSize(QPageSize::A4));
  impressora.setOutputFormat(QPrinter::PdfFormat);
  impressora.setOutputFileName(arquivo);
  Imprime(impressora);
}

void frmRelatorio::DefineGanchoDialogoImpressao(std::function<bool(QPrinter&)> gancho) {
  ganchoDialogo = std::move(gancho);
}
void frmRelatorio::DefineGanchoArquivoPdf(std::function<QString()> gancho) { ganchoPdf = std::move(gancho); }
