// The yard and cash reports printed to PDF with the layouts' fonts: every
// title, heading and date whole, the faces embedded, and the report window
// inside the main window's working area.
#include <QDir>
#include <QFontMetricsF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <algorithm>
#include <set>

#include "ConectaADO.h"
#include "Dados.h"
#include "DadosRelatorios.h"
#include "Fixture.h"
#include "LePdf.h"
#include "ModGloboVar.h"
#include "ModRelatorios.h"
#include "ModeloPagina.h"
#include "AbreJanela.h"
#include "frmPrincipal.h"
#include "frmRelatorio.h"
#include "frmSelRelat.h"

namespace {
using DadosRelatorios::Em;
using DadosRelatorios::R;

// A text the layout's box is too small for even in the right face: it is
// narrowed, never below this stretch.
constexpr int kEstreitoMinimo = 70;

struct Estreitado {
  const char* controle;
  const char* texto;
};

class FontesRelatorio : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    Dados::DefineEmpresa("Nome", "ESTACIONAMENTO CENTRAL");
    ConectaADO::ConectaBanco();
  }
  void TearDown() override {
    frmRelatorio::DefineGanchoArquivoPdf(nullptr);
    ModGloboVar::OpcaoRelatorio = 0;
    ModGloboVar::PesquisaRelatorio.clear();
    TesteBanco::TearDown();
  }

  // Clicks "Salvar em PDF..." and gives the file written.
  QString SalvaPdf(frmRelatorio* r, const char* nome) {
    const QString pdf = QDir(Pasta()).filePath(QString::fromLatin1(nome));
    frmRelatorio::DefineGanchoArquivoPdf([pdf] { return pdf; });
    r->cmdPdf->click();
    EXPECT_TRUE(caixas->Mostradas().empty());
    return pdf;
  }

  // The page header's labels that hold a text: title, company, headings.
  static QStringList Rotulos(frmRelatorio* r) {
    QStringList t;
    for (const MotorRelatorio::Controle& c : r->LayoutAtual().cabecalhoPagina.controles)
      if (c.tipo == MotorRelatorio::TipoControle::Rotulo && !c.legenda.isEmpty()) t << c.legenda;
    return t;
  }

  // Every text of every page shows at its natural width, except those
  // listed, whose box the layout made too small: they are narrowed until
  // they fit with a blank to spare, and no further than kEstreitoMinimo.
  static void ConfereLarguras(frmRelatorio* r, const std::vector<Estreitado>& excecoes) {
    std::set<std::pair<QString, QString>> esperados, achados;
    for (const Estreitado& e : excecoes) esperados.insert({QString::fromLatin1(e.controle), QString::fromUtf8(e.texto)});
    for (int n = 1; n <= r->NumeroPaginas(); ++n) {
      for (const ModeloPagina::Item& i : r->Pagina(n).itens) {
        if (i.tipo != ModeloPagina::Tipo::Texto || i.texto.isEmpty()) continue;
        SCOPED_TRACE((i.nome + QStringLiteral(": ") + i.texto).toStdString());
        if (!esperados.count({i.nome, i.texto})) {
          EXPECT_FALSE(ModeloPagina::Estreitado(i));
          continue;
        }
        achados.insert({i.nome, i.texto});
        EXPECT_TRUE(ModeloPagina::Estreitado(i));
        const QFont f = ModeloPagina::FonteDesenhada(i);
        // Whole, with a blank to spare before the next box.
        const double folga = QFontMetricsF(ModeloPagina::FonteQt(i.fonte)).horizontalAdvance(QLatin1Char(' '));
        EXPECT_LE(QFontMetricsF(f).horizontalAdvance(i.texto), i.ret.width() - folga);
        EXPECT_GE(f.stretch(), kEstreitoMinimo);
      }
    }
    EXPECT_EQ(achados, esperados);
  }

  // Headings next to each other do not run together: each one's text ends
  // before the next begins.
  static void ConfereTitulosSeparados(frmRelatorio* r) {
    QStringList nomes;  // the column headings: the page header's bold Arial labels
    for (const MotorRelatorio::Controle& c : r->LayoutAtual().cabecalhoPagina.controles)
      if (c.fonte && c.fonte->nome == QLatin1String("Arial") && c.fonte->negrito) nomes << c.nome;
    std::vector<const ModeloPagina::Item*> titulos;
    const ModeloPagina::Pagina pagina = r->Pagina(1);
    for (const ModeloPagina::Item& i : pagina.itens)
      if (i.tipo == ModeloPagina::Tipo::Texto && nomes.contains(i.nome)) titulos.push_back(&i);
    ASSERT_GE(titulos.size(), 4u);
    std::sort(titulos.begin(), titulos.end(), [](auto* a, auto* b) { return a->ret.left() < b->ret.left(); });
    for (size_t k = 0; k + 1 < titulos.size(); ++k) {
      const qreal fim =
          titulos[k]->ret.left() + QFontMetricsF(ModeloPagina::FonteQt(titulos[k]->fonte)).horizontalAdvance(titulos[k]->texto);
      EXPECT_LT(fim, titulos[k + 1]->ret.left()) << titulos[k]->texto.toStdString() << " / "
                                                 << titulos[k + 1]->texto.toStdString();
    }
  }

  // The faces the file embeds: the Liberation ones standing in for the
  // layouts' fonts, never the desktop's default face.
  static void ConfereFontes(const QString& pdf) {
    const QStringList fontes = LePdf::Fontes(pdf);
    EXPECT_TRUE(fontes.contains("LiberationSans")) << fontes.join(' ').toStdString();
    EXPECT_TRUE(fontes.contains("LiberationSans-Bold")) << fontes.join(' ').toStdString();
    EXPECT_TRUE(fontes.contains("LiberationSerif-Bold")) << fontes.join(' ').toStdString();
    for (const QString& f : fontes) EXPECT_FALSE(f.contains("DejaVu")) << f.toStdString();
  }
};

TEST_F(FontesRelatorio, YardByDatePrintsItsTitleHeadingsAndDatesWhole) {
  int ticket = 1;
  for (const char* modalidade : {"AVULSO", "MENSALISTA", "VEICULO PESADO", "CONVENIO"}) {
    DadosRelatorios::Estadia e;
    e.entrada = Em(2026, 2, 15, 8);
    e.saida = Em(2026, 2, 15, 18, 30);
    e.saiu = true;
    e.ticket = ticket++;
    e.placa = QStringLiteral("AAA1234");
    e.modalidade = QString::fromLatin1(modalidade);
    e.permanencia = QStringLiteral("10 Horas :30 Minutos");
    e.modelo = QStringLiteral("MERCEDES BENZ");
    e.cor = QStringLiteral("VERMELHO");
    DadosRelatorios::InsereEstadia(e);
  }
  ModGloboVar::OpcaoRelatorio = 2;
  frmSelRelat* s = JanelaUnica<frmSelRelat>::Obtem();
  Janelas::MostraSemModal(s);
  s->txtPesq->setText("15/02/2026");
  s->cmdOK->click();
  frmRelatorio* r = frmRelatorio::Janela("DRPatio");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->NumeroPaginas(), 1);

  const QString pdf = SalvaPdf(r, "patio.pdf");
  const std::vector<QStringList> paginas = LePdf::Textos(pdf);
  ASSERT_EQ(paginas.size(), 1u);
  const QStringList& p1 = paginas[0];
  QStringList esperados = Rotulos(r);
  EXPECT_TRUE(esperados.contains("MOVIMENTO PATIO POR DATA 15/02/2026"));
  EXPECT_TRUE(esperados.contains("PERMANENCIA"));
  esperados << "14/12/2026" << "15/02/2026 08:00:00" << "15/02/2026 18:30:00" << "VEICULO PESADO"
            << "MERCEDES BENZ" << "VERMELHO" << "10 Horas :30 Minutos" << "FIM";
  for (const QString& t : esperados) EXPECT_TRUE(p1.contains(t)) << t.toStdString();
  EXPECT_EQ(p1.count("15/02/2026 08:00:00"), 4);
  ConfereFontes(pdf);

  // The entry and exit boxes are narrower than a date and time in Arial,
  // and the kind's box narrower than its longest kind: those alone are
  // narrowed, the rest shows at its own width.
  ConfereLarguras(r, {{"Text3", "15/02/2026 08:00:00"},
                      {"Text4", "15/02/2026 18:30:00"},
                      {"Text5", "VEICULO PESADO"}});
  ConfereTitulosSeparados(r);
}

TEST_F(FontesRelatorio, PreviousMonthsCashPrintsEveryTextAtItsOwnWidth) {
  DadosRelatorios::Periodo("ADMIN", Em(2026, 11, 10, 8), Em(2026, 11, 10, 18, 45, 30), R(-1234567));
  DadosRelatorios::Periodo("OPERADOR NOITE", Em(2026, 11, 10, 18, 45, 31), Em(2026, 11, 11, 7, 59, 59),
                           R(9876543));
  DadosRelatorios::Periodo("ADMIN", Em(2026, 11, 30, 8), Em(2026, 11, 30, 20), R(0));
  ModRelatorios::RelCaixaMesAnterior();
  frmRelatorio* r = frmRelatorio::Janela("DRCaixa");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->LayoutAtual().Ctl("Label6").legenda, "Total : R$ 86.419,76");

  const QString pdf = SalvaPdf(r, "caixa.pdf");
  const std::vector<QStringList> paginas = LePdf::Textos(pdf);
  ASSERT_EQ(paginas.size(), 1u);
  const QStringList& p1 = paginas[0];
  QStringList esperados = Rotulos(r);
  EXPECT_TRUE(esperados.contains("MOVIMENTO CAIXA MES 11"));
  esperados << "14/12/2026" << "10/11/2026 08:00:00" << "10/11/2026 18:45:30" << "11/11/2026 07:59:59"
            << "(R$ 12.345,67)" << "R$ 98.765,43" << "OPERADOR NOITE" << "Total : R$ 86.419,76";
  for (const QString& t : esperados) EXPECT_TRUE(p1.contains(t)) << t.toStdString();
  ConfereFontes(pdf);
  ConfereLarguras(r, {});
  ConfereTitulosSeparados(r);
}

// The report opens as a child of the working area: the menu bar and the
// toolbar stay uncovered, and the next report is chosen from the menu with
// the first still open.
TEST_F(FontesRelatorio, ReportWindowOpensInsideTheWorkingAreaBelowMenuAndToolbar) {
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  p->show();
  Processa();
  p->mnuCaixaMesAnterior->trigger();
  Processa();
  frmRelatorio* r = frmRelatorio::Janela("DRCaixa");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->isVisible());
  auto* sub = qobject_cast<QMdiSubWindow*>(r->parentWidget());
  ASSERT_TRUE(sub);
  EXPECT_TRUE(p->AreaMdi->subWindowList().contains(sub));
  EXPECT_EQ(sub->windowTitle(), "MOVIMENTO CAIXA MES 11");
  EXPECT_FALSE(sub->isMaximized());
  const QRect ret(sub->mapTo(p, QPoint(0, 0)), sub->size());
  EXPECT_TRUE(p->AreaMdi->geometry().contains(ret)) << ret.x() << "," << ret.y() << " " << ret.width() << "x"
                                                    << ret.height();
  EXPECT_FALSE(ret.intersects(p->menuBar()->geometry()));
  EXPECT_FALSE(ret.intersects(p->Toolbar1->geometry()));
  EXPECT_GE(sub->width(), 400);
  EXPECT_GE(sub->height(), 300);

  p->mnuPatioMesAnterior->trigger();
  Processa();
  frmRelatorio* patio = frmRelatorio::Janela("DRPatio");
  ASSERT_TRUE(patio);
  EXPECT_NE(patio, r);
  EXPECT_EQ(frmRelatorio::Janela("DRCaixa"), r);
  EXPECT_TRUE(r->isVisible());
  EXPECT_EQ(p->AreaMdi->activeSubWindow(), patio->parentWidget());
  // The same report again: its one window comes to the front.
  p->mnuCaixaMesAnterior->trigger();
  Processa();
  EXPECT_EQ(frmRelatorio::Janela("DRCaixa"), r);
  EXPECT_EQ(p->AreaMdi->activeSubWindow(), sub);
  // Closed with its button, its frame goes too.
  r->cmdFechar->click();
  Processa();
  EXPECT_EQ(frmRelatorio::Janela("DRCaixa"), nullptr);
  EXPECT_EQ(p->AreaMdi->subWindowList().size(), 1);
}
}  // namespace
