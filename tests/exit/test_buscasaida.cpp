// Finding a parked vehicle at the exit desk. The desk's plate list is what was
// parked when it was loaded; whatever was booked since, here or at another
// window, a plate or ticket of an open stay is found, and a plate of no
// parked car leaves no stay on the desk.
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <ostream>
#include <string>
#include <tuple>

#include "AbreJanela.h"
#include "BaseSaida.h"
#include "Dados.h"
#include "Datas.h"
#include "frmOpcaoPagto.h"
#include "frmSaidaConv.h"
#include "frmSelConvenio.h"

using namespace DadosPatio;

namespace {

class Busca : public BaseSaida {
 protected:
  void SetUp() override {
    BaseSaida::SetUp();
    Conexao.Execute("Insert Into Convenios (Empresa, DataCadastro, Periodo, ValorPeriodo, Status) "
                    "Values ('EMPRESA A', ?, '08:00', ?, 'ATIVO')",
                    {QDate(2026, 1, 5), Moeda::DeCentavos(1000)});
    Dados::InstalaImpressora();
  }

  static QStringList Lista(QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }

  // The plates and keys of the open stays, as the tables hold them now.
  static std::vector<std::pair<QString, qint64>> Abertas() {
    std::vector<std::pair<QString, qint64>> v;
    Recordset rs;
    rs.Open("Select Placa, CodMovto From Movto Where ControleSaida = 0 Order By CodMovto", Conexao);
    for (; !rs.Eof(); rs.MoveNext()) v.emplace_back(rs.Fields(0).Texto(), rs.Fields(1).Inteiro());
    return v;
  }

  // Goes back into the plate box, which selects its text, types over it and
  // leaves it by Tab, as the attendant does.
  void DigitaESai(const QString& texto) {
    desk->activateWindow();
    QApplication::processEvents();
    desk->txtPlaca->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(desk->txtPlaca, texto);
    QTest::keyClick(desk->txtPlaca, Qt::Key_Tab);
  }

  // What the desk shows of a stay: the plate box, the entry and the model, and
  // the stay the other exit windows would take.
  QStringList Tela() const {
    return {desk->txtPlaca->text(), desk->txtHoraEntrada->text(), desk->txtModelo->text(),
            QString::number(SaidaAtual::Le().codMovto)};
  }
  static QStringList TelaDe(qint64 codMovto) {
    Recordset rs;
    rs.Open("Select Placa, Entrada, Modelo From Movto Where CodMovto = ?", Conexao, {codMovto});
    return {rs.Fields(0).Texto(), Datas::DataGeral(rs.Fields(1).DataHora()), rs.Fields(2).Texto(),
            QString::number(codMovto)};
  }
};

// What was booked after the desk loaded its list: each leaves the list short
// of a parked car, or holding one no longer parked.
enum class Reserva { SaidaLivreMensalista, DebitarEmConta, SaidaConvenio, EntradasComBalcaoAberto };
struct Caso {
  const char* nome;
  Reserva reserva;
  const char* saiu;  // the plate let out, no longer parked ("" for none)
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class DepoisDe : public Busca, public ::testing::WithParamInterface<std::tuple<Caso, bool>> {
 protected:
  void Reserva_(Reserva r) {
    switch (r) {
      case Reserva::SaidaLivreMensalista:
        Mostra("MMM");
        QTest::mouseClick(desk->cmdConfirma, Qt::LeftButton);
        break;
      case Reserva::DebitarEmConta:
        CriaPedido("MMM3333", 17, 4, {{1, "LAVAGEM", Moeda::DeRaw(250049)}});
        Janelas::DefineGanchoModal([](QWidget* w) {
          auto* o = qobject_cast<frmOpcaoPagto*>(w);
          ASSERT_NE(o, nullptr);
          o->OptDebitar->setChecked(true);
          QTest::mouseClick(o->cmdConfirma, Qt::LeftButton);
        });
        Mostra("MMM");
        QTest::mouseClick(desk->cmdConfirma, Qt::LeftButton);
        Janelas::DefineGanchoModal(nullptr);
        break;
      case Reserva::SaidaConvenio: {
        Mostra("BBB");
        QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
        frmSelConvenio* s = JanelaUnica<frmSelConvenio>::Atual();
        ASSERT_NE(s, nullptr);
        QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
        Processa();
        frmSaidaConv* c = JanelaUnica<frmSaidaConv>::Atual();
        ASSERT_NE(c, nullptr);
        c->activateWindow();
        QApplication::processEvents();
        c->lstConv->setCurrentRow(0);
        QTest::mouseClick(c->cmdConfirma, Qt::LeftButton);
        break;
      }
      case Reserva::EntradasComBalcaoAberto:
        Mostra("");
        // Entered at the entry desk while the exit desk is open.
        EntraVeiculo({.placa = "NOV1001", .ticket = 30, .vaga = 5, .modelo = "KA", .cor = "BRANCO"});
        EntraVeiculo({.placa = "AAA1000", .ticket = 31, .vaga = 6, .modelo = "FOX", .cor = "VERDE"});
        break;
    }
    Processa();
  }
};

TEST_P(DepoisDe, EveryParkedPlateIsFoundAndAPlateOfNoParkedCarLeavesNoStay) {
  const auto& [caso, comEstadia] = GetParam();
  Reserva_(caso.reserva);
  ASSERT_NE(desk, nullptr);
  if (*caso.saiu) ASSERT_EQ(Conta("Movto", "Placa = ? And ControleSaida = 0", {QString::fromLatin1(caso.saiu)}), 0);
  // A car entered since the booking, too.
  EntraVeiculo({.placa = "DEP2002", .ticket = 40, .vaga = 7, .modelo = "GOL", .cor = "AZUL"});
  if (comEstadia) {
    DigitaESai("AAA2222");
    ASSERT_EQ(Tela(), TelaDe(avulso));
  }

  for (const auto& [placa, cod] : Abertas()) {
    DigitaESai(placa);
    EXPECT_EQ(Tela(), TelaDe(cod)) << placa.toStdString();
    EXPECT_TRUE(desk->cmdConfirma->isEnabled()) << placa.toStdString();
    EXPECT_EQ(desk->List1->currentItem() ? desk->List1->currentItem()->text() : QString(), placa);
  }
  // A typed beginning is completed to a parked plate that begins with it.
  DigitaESai("DEP");
  EXPECT_EQ(desk->txtPlaca->text(), "DEP2002");

  QStringList ausentes{"ZZZ9999", "ZZZ"};
  if (*caso.saiu) ausentes << QString::fromLatin1(caso.saiu);
  for (const QString& placa : ausentes) {
    GravadorMensagens msgs(desk->LblMens);
    DigitaESai(placa);
    EXPECT_TRUE(msgs.textos.contains("Não foi encontrado")) << placa.toStdString();
    EXPECT_EQ(Tela(), (QStringList{"", "", "", "0"})) << placa.toStdString();
    EXPECT_EQ(desk->txtTipo->text(), "");
    EXPECT_FALSE(desk->cmdConfirma->isEnabled());
  }
  EXPECT_TRUE(caixas->Mostradas().empty()) << caixas->Textos().join("|").toStdString();
  EXPECT_FALSE(QFile::exists(Config::CaminhoLogErros()));
}

INSTANTIATE_TEST_SUITE_P(
    Reservas, DepoisDe,
    ::testing::Combine(::testing::Values(Caso{"SaidaLivreMensalista", Reserva::SaidaLivreMensalista, "MMM3333"},
                                         Caso{"DebitarEmConta", Reserva::DebitarEmConta, "MMM3333"},
                                         Caso{"SaidaConvenio", Reserva::SaidaConvenio, "BBB3333"},
                                         Caso{"EntradasComBalcaoAberto", Reserva::EntradasComBalcaoAberto, ""}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Caso, bool>>& i) {
      return std::string(std::get<0>(i.param).nome) + (std::get<1>(i.param) ? "_ComEstadia" : "_SemEstadia");
    });

// A plate typed over the stay on display is a new search: a text that begins
// no parked plate does not bring the previous car back, and no way out can be
// taken for it.
TEST_F(Busca, ATextOfNoParkedPlateTypedOverAStayLeavesNoStay) {
  Mostra("AAA");
  ASSERT_EQ(SaidaAtual::Le().codMovto, avulso);
  desk->txtPlaca->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(desk->txtPlaca, "ZZZ");
  // While the text is typed the previous car is gone from the desk.
  EXPECT_EQ(desk->txtHoraEntrada->text(), "");
  EXPECT_EQ(SaidaAtual::Le().codMovto, 0);
  QTest::mouseClick(desk->cmdConfirma, Qt::LeftButton);
  EXPECT_TRUE(pagamentos.isEmpty());
  EXPECT_EQ(desk->txtPlaca->text(), "");
  EXPECT_EQ(Tela(), (QStringList{"", "", "", "0"}));
  EXPECT_EQ(Conta("Movto", "ControleSaida = 0"), 3);
}

// A click into the plate box selects its text as Tab does, wherever the click
// fell: the plate typed next replaces the one on display.
TEST_F(Busca, AClickIntoThePlateBoxSelectsItSoTheNextPlateReplacesIt) {
  Mostra("AAA");
  QTest::keyClick(desk->txtPlaca, Qt::Key_Tab);
  ASSERT_EQ(desk->txtPlaca->text(), "AAA2222");
  QTest::mouseClick(desk->txtPlaca, Qt::LeftButton, Qt::NoModifier,
                    QPoint(desk->txtPlaca->width() / 2, desk->txtPlaca->height() / 2));
  QApplication::processEvents();
  ASSERT_TRUE(desk->txtPlaca->hasFocus());
  EXPECT_EQ(desk->txtPlaca->selectedText(), "AAA2222");
  QTest::keyClicks(desk->txtPlaca, "BBB3333");
  QTest::keyClick(desk->txtPlaca, Qt::Key_Tab);
  EXPECT_EQ(Tela(), TelaDe(curto));
}

// A click into the plate box and a plate typed while the desk is still busy
// with the refusal of "C&onvenio" for a day-rate stay (its messages and
// pauses): the keys wait behind the click and are handled before anything
// the click put off, and still replace the plate shown.
TEST_F(Busca, APlateTypedAfterAClickWhileTheDeskIsBusyReplacesThePlateShown) {
  Conexao.Execute("Update Movto Set ModoCobranca = 'DIARISTA' Where CodMovto = ?", {avulso});
  Mostra("AAA");
  QTest::keyClick(desk->txtPlaca, Qt::Key_Tab);
  ASSERT_EQ(Tela(), TelaDe(avulso));
  QStringList pausas;
  DefineGanchoPausa([&](int) { pausas << desk->LblMens->text(); });
  QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
  DefineGanchoPausa(nullptr);
  ASSERT_EQ(pausas, (QStringList{"Usuario diarista", "Use saida normal."}));
  // The click and the keys the attendant gave during those pauses, handled
  // in their order once the refusal is done.
  QTest::mouseClick(desk->txtPlaca, Qt::LeftButton, Qt::NoModifier,
                    QPoint(desk->txtPlaca->width() / 2, desk->txtPlaca->height() / 2));
  QTest::keyClicks(desk->txtPlaca, "bbb3333");
  QApplication::processEvents();
  EXPECT_EQ(desk->txtPlaca->text(), "BBB3333");
  QTest::keyClick(desk->txtPlaca, Qt::Key_Tab);
  EXPECT_EQ(Tela(), TelaDe(curto));
}

// An entry of the list whose stay is no longer open (cancelled at another
// window) is never shown as parked, whether typed or clicked; the desk says
// so and loads the list again.
TEST_F(Busca, AListEntryNoLongerParkedIsNotFoundAndTheListIsReloaded) {
  Mostra("");
  ASSERT_TRUE(Lista(desk->List1).contains("AAA2222"));
  Conexao.Execute(
      "Update Movto Set Saida = ?, Permanencia = 'CANCELADO', Cancelados = 1, ControleSaida = 1 Where CodMovto = ?",
      {Relogio::Agora(), avulso});

  GravadorMensagens msgs(desk->LblMens);
  DigitaESai("AAA2222");
  EXPECT_TRUE(msgs.textos.contains("Não foi encontrado"));
  EXPECT_EQ(Tela(), (QStringList{"", "", "", "0"}));
  EXPECT_EQ(Lista(desk->List1), (QStringList{"BBB3333", "MMM3333"}));

  // Clicked on the list: cancelled with the list showing it.
  Conexao.Execute(
      "Update Movto Set Saida = ?, Permanencia = 'CANCELADO', Cancelados = 1, ControleSaida = 1 Where CodMovto = ?",
      {Relogio::Agora(), curto});
  DigitaESai("MMM");
  ASSERT_EQ(SaidaAtual::Le().codMovto, mens);
  QListWidgetItem* bbb = desk->List1->item(0);
  ASSERT_EQ(bbb->text(), "BBB3333");
  QTest::mouseClick(desk->List1->viewport(), Qt::LeftButton, Qt::NoModifier,
                    desk->List1->visualItemRect(bbb).center());
  EXPECT_EQ(desk->LblMens->text(), "Não foi encontrado");
  EXPECT_EQ(desk->txtHoraEntrada->text(), "");
  EXPECT_EQ(SaidaAtual::Le().codMovto, 0);
  Processa();
  EXPECT_EQ(Lista(desk->List1), (QStringList{"MMM3333"}));
  EXPECT_TRUE(caixas->Mostradas().empty()) << caixas->Textos().join("|").toStdString();
}

// A ticket of an open stay is found whatever the list holds, and it is that
// ticket's stay that is shown, also where several open stays share a plate
// (cars entered without one).
TEST_F(Busca, ATicketShowsItsOwnStayAndSelectsItsPlate) {
  Mostra("");
  QTest::mouseClick(desk->optTicket, Qt::LeftButton);
  const qint64 novo = EntraVeiculo({.placa = "NOV1001", .ticket = 30, .vaga = 5, .modelo = "KA", .cor = "BRANCO"});
  const qint64 semPlaca1 = EntraVeiculo({.placa = "S/PLACA", .ticket = 41, .vaga = 6, .modelo = "UNO",
                                         .entrada = QDateTime(QDate(2026, 12, 14), QTime(7, 0))});
  const qint64 semPlaca2 = EntraVeiculo({.placa = "S/PLACA", .ticket = 42, .vaga = 7, .modelo = "FIAT 147",
                                         .entrada = QDateTime(QDate(2026, 12, 14), QTime(9, 0))});
  for (const auto& [ticket, cod] :
       std::vector<std::pair<QString, qint64>>{{"30", novo}, {"42", semPlaca2}, {"41", semPlaca1}, {"16", avulso}}) {
    DigitaESai(ticket);
    const QStringList esperado = TelaDe(cod);
    EXPECT_EQ((QStringList{desk->txtHoraEntrada->text(), desk->txtModelo->text(), desk->txtTick->text(),
                           QString::number(SaidaAtual::Le().codMovto)}),
              (QStringList{esperado[1], esperado[2], ticket, esperado[3]}))
        << ticket.toStdString();
    ASSERT_NE(desk->List1->currentItem(), nullptr) << ticket.toStdString();
    EXPECT_EQ(desk->List1->currentItem()->text(), esperado[0]);
  }
}

}  // namespace
