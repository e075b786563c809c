// Typing masks, key filters and display forms of the date, phone and time
// boxes, typed into real boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "AbreJanela.h"
#include "Fixture.h"
#include "ModFormata.h"
#include "ModGloboVar.h"
#include "frmClientes.h"
#include "frmConsulta.h"
#include "frmConvenios.h"
#include "frmDespesas.h"
#include "frmImprimeCaixa.h"
#include "frmSelRelat.h"
#include "frmSelServicos.h"

namespace {
using namespace ModFormata;

QLineEdit* Caixa(int limite, void (*mascara)(QLineEdit*), const QString& outros) {
  auto* c = new QLineEdit;
  c->setAttribute(Qt::WA_DeleteOnClose);
  c->setMaxLength(limite);
  mascara(c);
  FiltraTeclas(c, outros);
  c->show();
  QApplication::setActiveWindow(c);
  c->setFocus();
  return c;
}

// Typing "12" adds the slash and moves the caret past it without touching the limit; only the
// slash after the month lowers it from 20 to 10, the length of dd/mm/yyyy. The later "999" falls
// beyond those 10 characters and is dropped.
TEST(Mascaras, DateGetsItsSlashesAndTheLimitDropsToTen) {
  std::unique_ptr<QLineEdit> c(Caixa(20, &InsereBarraData, "-"));
  QTest::keyClicks(c.get(), "12");
  EXPECT_EQ(c->text(), "12/");
  EXPECT_EQ(c->cursorPosition(), 3);
  EXPECT_EQ(c->maxLength(), 20);
  QTest::keyClicks(c.get(), "05");
  EXPECT_EQ(c->text(), "12/05/");
  EXPECT_EQ(c->cursorPosition(), 6);
  EXPECT_EQ(c->maxLength(), 10);
  QTest::keyClicks(c.get(), "2026999");
  EXPECT_EQ(c->text(), "12/05/2026");
  // Backspace empties the box; the lowered limit stays.
  QTest::keyClick(c.get(), Qt::Key_Backspace);
  EXPECT_EQ(c->text(), "");
  EXPECT_EQ(c->maxLength(), 10);
  QTest::keyClicks(c.get(), "1a.b2");  // letters and dots dropped
  EXPECT_EQ(c->text(), "12/");
}

// The dash lowers the limit from 15 to 9, four digits, a dash and four digits, so "90" from the
// second burst is cut.
TEST(Mascaras, PhoneGetsItsDashAfterFourDigits) {
  std::unique_ptr<QLineEdit> c(Caixa(15, &InsereHifenFone, "-"));
  QTest::keyClicks(c.get(), "1234");
  EXPECT_EQ(c->text(), "1234-");
  EXPECT_EQ(c->maxLength(), 9);
  QTest::keyClicks(c.get(), "567890");
  EXPECT_EQ(c->text(), "1234-5678");
}

// The colon lowers the limit to 5, the length of hh:mm, so the trailing "99" is dropped.
TEST(Mascaras, TimeGetsItsColonAfterTheHours) {
  std::unique_ptr<QLineEdit> c(Caixa(10, &InsereDoisPontosHora, ""));
  QTest::keyClicks(c.get(), "01");
  EXPECT_EQ(c->text(), "01:");
  EXPECT_EQ(c->maxLength(), 5);
  QTest::keyClicks(c.get(), "3099");
  EXPECT_EQ(c->text(), "01:30");
}

// The filter drops "x", ";" and the letter "O" from the pasted "3x1;122O26", leaving the seven
// digits 3112226. The mask then adds two slashes, giving "31/12/226".
TEST(Mascaras, PastedTextPassesTheFilterAndTheMask) {
  std::unique_ptr<QLineEdit> c(Caixa(20, &InsereBarraData, "-"));
  QApplication::clipboard()->setText("3x1;122O26");
  QTest::keyClick(c.get(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(c->text(), "31/12/226");
  EXPECT_EQ(c->contextMenuPolicy(), Qt::NoContextMenu);
}

// When no separator is due, the mask functions return nullopt. They write the limit only when the
// month's slash is added, as 10 for dates, and they accept a null limit pointer.
TEST(Mascaras, PureMaskFunctions) {
  int limite = 0;
  EXPECT_EQ(MascaraData("1", &limite), std::nullopt);
  EXPECT_EQ(MascaraData("12", &limite), QString("12/"));
  EXPECT_EQ(limite, 0);
  EXPECT_EQ(MascaraData("12/05", &limite), QString("12/05/"));
  EXPECT_EQ(limite, 10);
  EXPECT_EQ(MascaraData("12/05/2", nullptr), std::nullopt);
  // A slash typed where the mask put one is that slash.
  limite = 0;
  // A doubled slash collapses to one, and the limit is left at 0 because the mask added no slash
  // of its own.
  EXPECT_EQ(MascaraData("15//", &limite), QString("15/"));
  EXPECT_EQ(MascaraData("15/03//", &limite), QString("15/03/"));
  EXPECT_EQ(limite, 0);
  EXPECT_EQ(MascaraData("1/", nullptr), QString("1//"));  // a one-digit day is not read as a day
  limite = 0;
  EXPECT_EQ(MascaraFone("9876", &limite), QString("9876-"));
  EXPECT_EQ(limite, 9);
  limite = 0;
  EXPECT_EQ(MascaraHora("23", &limite), QString("23:"));
  EXPECT_EQ(limite, 5);
}

// Eight digits split as 4-4, and nine as 5-4. Fewer digits are zero-padded to eight, so "123"
// becomes "0000-0123". Dashed, spaced, lettered or empty text comes back as given.
TEST(Formatos, PhonePatternDatesAndTimes) {
  struct Caso {
    const char* de;
    const char* para;
  };
  const Caso fones[] = {{"12345678", "1234-5678"}, {"123", "0000-0123"},   {"01234567", "0123-4567"},
                        {"1234-5678", "1234-5678"}, {"", ""},               {"12 34", "12 34"},
                        {"123456789", "12345-6789"}, {"ABC", "ABC"}};
  for (const Caso& c : fones) EXPECT_EQ(FormataFone(c.de), QString(c.para)) << c.de;
  EXPECT_EQ(FormataData(QDate(2026, 2, 3)), "03/02/2026");
  // RefazData pads day and month to two digits, and it returns text that is not a real date
  // unchanged.
  EXPECT_EQ(RefazData("3/2/2026"), "03/02/2026");
  EXPECT_EQ(RefazData("31/02/2026"), "31/02/2026");  // no date: as typed
  EXPECT_EQ(RefazData("ONTEM"), "ONTEM");
  EXPECT_FALSE(LeData("").has_value());
  EXPECT_EQ(FormataHora(QTime(9, 5)), "09:05");
}
// Every masked date box of the program, with a date typed or pasted with its
// own slashes and without them.
class DatasComBarras : public TesteBanco {
 protected:
  // The frmSelRelat case sets OpcaoRelatorio to 2, and resetting it here keeps later tests from
  // inheriting it.
  void TearDown() override {
    ModGloboVar::OpcaoRelatorio = 0;
    TesteBanco::TearDown();
  }
};

TEST_F(DatasComBarras, ADateTypedOrPastedWithItsSlashesStaysWhole) {
  struct Caixa {
    const char* nome;
    std::function<QLineEdit*()> abre;  // opens the window and gives the box
    bool colaInteiro = false;          // a paste is one change, left as pasted
  };
  // The register windows have their BT[0] clicked before the date box is taken from TX.
  const auto cadastro = [](JanelaCadastro* w) { QTest::mouseClick(w->BT[0], Qt::LeftButton); };
  const std::vector<Caixa> caixas = {
      {"frmConvenios Data Cadastro", [&] { auto* w = AbreFilhoComoAtiva<frmConvenios>(); cadastro(w); return w->TX[2]; }},
      {"frmConvenios Data Pagto", [&] { auto* w = AbreFilhoComoAtiva<frmConvenios>(); cadastro(w); return w->TX[7]; }},
      {"frmClientes Data Cadastro", [&] { auto* w = AbreFilhoComoAtiva<frmClientes>(); cadastro(w); return w->TX[2]; }},
      {"frmClientes Data Vencto", [&] { auto* w = AbreFilhoComoAtiva<frmClientes>(); cadastro(w); return w->TX[11]; }},
      {"frmDespesas", [] { return AbreFilhoComoAtiva<frmDespesas>()->txtDataMov; }},
      {"frmImprimeCaixa inicial",
       [] {
         auto* w = AbreFilhoComoAtiva<frmImprimeCaixa>();
         QTest::mouseClick(w->optExtratoPeriodo, Qt::LeftButton);
         return w->txtDataInicial;
       }},
      {"frmImprimeCaixa final",
       [] {
         auto* w = AbreFilhoComoAtiva<frmImprimeCaixa>();
         QTest::mouseClick(w->optExtratoPeriodo, Qt::LeftButton);
         return w->txtDataFinal;
       }},
      {"frmConsulta by date",
       [] {
         auto* w = AbreFilhoComoAtiva<frmConsulta>();
         // Changing the index from code does not emit activated, so the signal is emitted by hand
         // to make the window react as it does to a user's choice.
         w->cboSelecao->setCurrentIndex(7);
         emit w->cboSelecao->activated(7);
         return w->txtPesquisa;
       },
       true},
      {"frmSelRelat by date",
       [] {
         ModGloboVar::OpcaoRelatorio = 2;
         auto* w = JanelaUnica<frmSelRelat>::Obtem();
         Janelas::MostraSemModal(w);
         QApplication::setActiveWindow(w);
         return w->txtPesq;
       }},
      {"frmSelServicos by date",
       [] {
         auto* w = JanelaUnica<frmSelServicos>::Obtem();
         Janelas::MostraSemModal(w);
         QApplication::setActiveWindow(w);
         w->OptPorData->setChecked(true);
         return w->txtPesq;
       }},
  };
  // Ten boxes, two ways of entry and two forms of the date give forty runs. Each run opens its
  // window afresh.
  for (const Caixa& c : caixas) {
    for (const char* como : {"typed", "pasted"}) {
      for (const QString data : {QStringLiteral("15/03/2026"), QStringLiteral("15032026")}) {
        QLineEdit* e = c.abre();
        e->setFocus();
        QApplication::processEvents();
        // The box is cleared after it takes the focus, so each run starts empty whatever the
        // window put in it.
        e->clear();
        if (std::string(como) == "typed") {
          QTest::keyClicks(e, data);
        } else {
          QApplication::clipboard()->setText(data);
          QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        }
        // Every run expects "15/03/2026" except a paste into the colaInteiro box, which keeps the
        // pasted text, so "15032026" stays without slashes.
        const QString esperado = c.colaInteiro && std::string(como) == "pasted" ? data : QStringLiteral("15/03/2026");
        EXPECT_EQ(e->text().toStdString(), esperado.toStdString()) << c.nome << ", " << como << " " << data.toStdString();
        // The windows are closed and pending events handled before the next run opens its own
        // window.
        FechaJanelas();
        Processa();
      }
    }
  }
}
}  // namespace
