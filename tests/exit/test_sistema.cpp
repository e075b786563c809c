// The settings editor driven as an operator would: the row shown, typed
// changes, "A&lterar" and "&Gravar", the empty-box checks, the worked-out
// prices, the tolerance, the logo, and leaving without saving.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "AbreJanela.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Dados.h"
#include "DadosPatio.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModArquivoBanco.h"
#include "Twips.h"
#include "frmPrincipal.h"
#include "frmSaida.h"
#include "frmSistema.h"

using DadosPatio::Linhas;

namespace {
// Parses a Brazilian amount such as "1234,5" with Moeda::Converte and takes the result as it
// comes, so each literal the tests pass must convert. Amounts are compared through their Raw()
// integers, in which half a real is 5000, as the loop in the save test shows.
Moeda R(const char* t) { return *Moeda::Converte(QString::fromUtf8(t)); }

class Sistema : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    // Seeds the Empresa row with known values: amounts as Moeda raw integers, switches as 0 or 1,
    // tolerance 7. MeiaHora (9,99) is not half of PrimeiraHoraNormal (5), so a test can tell the
    // worked-out half, 2,50, from the stored one. Campo28 holds a marker that a save must leave as
    // it is.
    const std::pair<const char*, QVariant> valores[] = {
        {"Nome", "ESTACIONAMENTO CENTRAL"},
        {"Endereco", "RUA DIREITA, 10"},
        {"Fone", "3333"},
        {"CNPJ", "12345678/0001-90"},
        {"Mensagem", "OBRIGADO"},
        {"Mensagem2", "VOLTE SEMPRE"},
        {"DiariaNormal", R("1234,5").Raw()},
        {"MeiaHora", R("9,99").Raw()},
        {"PrimeiraHoraNormal", R("5").Raw()},
        {"QuinzeMinutos", R("1,11").Raw()},
        {"FracaoMeiaHora", 0},
        {"TarifaDiasNormais", 1},
        {"TarifaFimSemana", 1},
        {"TarifaNoite", 0},
        {"Tolerancia", 7},
        {"AtivarSom", 1},
        {"Campo28", "INTOCADO"},
        {"TarifaConvenio", 0},
        {"ImprimirVaga", 1},
        {"FracaoQuinzeMinutos", 0},
    };
    for (const auto& [coluna, valor] : valores) Dados::DefineEmpresa(coluna, valor);
    // The file-dialog hook is static, and some tests replace it with lambdas that capture their
    // locals; keeping it here and putting it back in TearDown stops a hook to dead locals from
    // reaching the next test.
    Cdlg = frmSistema::Cdlg;
  }
  void TearDown() override {
    frmSistema::Cdlg = Cdlg;
    TesteBanco::TearDown();
  }

  // Gets the editor through JanelaUnica, shows it as a child window and waits until it is active,
  // so the simulated keys and clicks that follow reach it.
  frmSistema* Abre() {
    frmSistema* w = JanelaUnica<frmSistema>::Obtem();
    Janelas::MostraFilho(w);
    w->activateWindow();
    QTest::qWaitForWindowActive(w->window());
    return w;
  }
  // Empties a box with Backspace and types into it.
  static void Digita(QLineEdit* caixa, const QString& texto) {
    caixa->setFocus();
    caixa->selectAll();
    // With everything selected, one Backspace leaves the box empty, so masks and length limits
    // then act on the new text alone.
    QTest::keyClick(caixa, Qt::Key_Backspace);
    Tecla(caixa, texto);
  }
  // Types the characters one key at a time (accented letters too).
  static void Tecla(QWidget* w, const QString& texto) {
    // The key code is the upper-case code point, which for letters, digits and Latin-1 accented
    // letters is the Qt::Key value; the event text carries the character as typed, so lower case
    // and accents reach the box's own handling.
    for (const QChar c : texto)
      QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
  }
  // Tab moves the focus on, and leaving is when a money box gets its "R$" format, as TypingClasses
  // shows.
  static void Sai(QWidget* caixa) { QTest::keyClick(caixa, Qt::Key_Tab); }
  static void Clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // Opens the whole Empresa table and reads a field of the first row by position, so these checks
  // follow the column order, not the column names.
  static QVariant Coluna(int posicao) {
    Recordset rs;
    rs.Open("Select * From Empresa", Conexao);
    return rs.Fields(posicao).Bruto();
  }
  // Reads the error log as Latin-1; an absent file gives an empty string, so contains() on it is
  // then false.
  static QString Log() {
    QFile f(Config::CaminhoLogErros());
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }

  frmSistema::DialogoArquivo Cdlg;
};

TEST_F(Sistema, ShowsTheRowWithItsFormatsPageZeroAndSavingOff) {
  frmSistema* w = Abre();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Configuração Sistema"));
  EXPECT_EQ(w->size(), QSize(Twips(8685), Twips(5925)));
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
  EXPECT_EQ(w->SSTab1->tabText(1), "Tarifas");
  EXPECT_EQ(w->SSTab1->tabText(2), "Outras Tarifas");
  EXPECT_EQ(w->TX[0]->text(), "ESTACIONAMENTO CENTRAL");
  EXPECT_EQ(w->TX[2]->text(), "3333-");  // four characters get the dash
  EXPECT_EQ(w->TX[3]->text(), "12345678/0001-90");
  EXPECT_EQ(w->TX[6]->text(), "R$ 1.234,50");
  EXPECT_EQ(w->TX[10]->text(), "R$ 5,00");
  EXPECT_EQ(w->TX[9]->text(), "R$ 2,50");   // half the first hour, not the stored 9,99
  EXPECT_EQ(w->TX[24]->text(), "R$ 1,11");  // the stored fifteen-minute price
  EXPECT_EQ(w->LB[10]->text(), QStringLiteral("1º Hora"));
  EXPECT_FALSE(w->ChkMeiaHora->isChecked());
  EXPECT_TRUE(w->ChkDiaNormal->isChecked());
  // The weekday switch shows the stored 1 but cannot be changed here; the save test finds it
  // written back as loaded.
  EXPECT_FALSE(w->ChkDiaNormal->isEnabled());
  EXPECT_TRUE(w->ChkFimSemana->isChecked());
  EXPECT_FALSE(w->ChkNoite->isChecked());
  EXPECT_TRUE(w->ChkSom->isChecked());
  EXPECT_FALSE(w->ChkConvenio->isChecked());
  EXPECT_TRUE(w->ChkVaga->isChecked());
  EXPECT_FALSE(w->chkQuinzeMinutos->isChecked());
  EXPECT_EQ(w->CboTolera->currentText(), "7");
  // Tolerance choices run from 1 to 10 with the stored 7 selected; the save test picks index 2,
  // which stores 3.
  ASSERT_EQ(w->CboTolera->count(), 10);
  EXPECT_EQ(w->CboTolera->itemText(0), "1");
  EXPECT_EQ(w->CboTolera->itemText(9), "10");
  EXPECT_TRUE(w->BT[0]->isEnabled());
  EXPECT_FALSE(w->BT[1]->isEnabled());
  EXPECT_EQ(w->BT[0]->text(), "A&lterar");
  EXPECT_EQ(w->BT[3]->text(), "&Inserir LogoMarca");
}

TEST_F(Sistema, AmountsLongerThanWhatCanBeTypedAreShownAndSavedWhole) {
  // "R$ 1.234,56" is eleven characters, one more than can be typed in these boxes.
  Dados::DefineEmpresa("DiariaMedios", R("1234,56").Raw());
  Dados::DefineEmpresa("PrimeiraHoraNormal", R("2345,02").Raw());
  Dados::DefineEmpresa("QuinzeMinutos", R("586,26").Raw());
  frmSistema* w = Abre();
  EXPECT_EQ(w->TX[7]->text(), "R$ 1.234,56");
  EXPECT_EQ(w->TX[10]->text(), "R$ 2.345,02");
  // Worked out, not read: the row's MeiaHora is still 9,99, and the box shows 2345,02 / 2 =
  // 1172,51.
  EXPECT_EQ(w->TX[9]->text(), "R$ 1.172,51");
  Clica(w->BT[0]);
  Clica(w->BT[1]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Os dados foram alterados com sucesso !!");
  // One success message, and all three amounts go back whole: nothing is cut to the ten characters
  // that typing allows.
  EXPECT_EQ(Coluna(7).toLongLong(), R("1234,56").Raw());
  EXPECT_EQ(Coluna(9).toLongLong(), R("1172,51").Raw());
  EXPECT_EQ(Coluna(10).toLongLong(), R("2345,02").Raw());

  // Typing still stops at the box's length: ten characters.
  Digita(w->TX[8], "12345678901234");
  EXPECT_EQ(w->TX[8]->text(), "1234567890");
  // An amount the box shows whole takes no further key until emptied.
  w->TX[7]->setFocus();
  // end(false) puts the cursor after the last character with no selection, so the 9 would be
  // appended if the box took it.
  w->TX[7]->end(false);
  Tecla(w->TX[7], "9");
  EXPECT_EQ(w->TX[7]->text(), "R$ 1.234,56");
}

TEST_F(Sistema, ASaveWritesEveryColumnByPositionAndLeavesColumn28) {
  // The main window is shown so the test can see its caption follow the saved name.
  frmPrincipal* principal = JanelaUnica<frmPrincipal>::Obtem();
  principal->show();
  frmSistema* w = Abre();
  Clica(w->BT[0]);
  EXPECT_FALSE(w->BT[0]->isEnabled());
  EXPECT_TRUE(w->BT[1]->isEnabled());
  // Lower case and accents typed here come back upper-cased, both in the caption and in column 0.
  Digita(w->TX[0], "estacionamento açaí");
  Digita(w->TX[2], "98765432");
  // Indices 6 to 23 except 9 each get n plus half a real, from 6,5 to 23,5; index 9 is skipped
  // because the save fills column 9 from the 10,5 typed at index 10, as the check below shows.
  for (int n = 6; n <= 23; ++n)
    if (n != 9) Digita(w->TX[n], QString::number(n) + ",5");
  Sai(w->TX[23]);
  w->ChkMeiaHora->setChecked(true);
  w->ChkNoite->setChecked(true);
  w->ChkSom->setChecked(false);
  w->ChkConvenio->setChecked(true);
  w->ChkVaga->setChecked(false);
  w->chkQuinzeMinutos->setChecked(true);
  // Index 2 of the list 1 to 10 is "3", the value later found in column 26.
  w->CboTolera->setCurrentIndex(2);
  Clica(w->BT[1]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Os dados foram alterados com sucesso !!");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, QStringLiteral("Atenção"));
  EXPECT_TRUE(w->BT[0]->isEnabled());
  EXPECT_FALSE(w->BT[1]->isEnabled());
  EXPECT_EQ(principal->windowTitle(), QStringLiteral("ESTACIONAMENTO AÇAÍ"));

  EXPECT_EQ(Coluna(0).toString(), QStringLiteral("ESTACIONAMENTO AÇAÍ"));
  EXPECT_EQ(Coluna(1).toString(), "RUA DIREITA, 10");
  EXPECT_EQ(Coluna(2).toString(), "9876-5432");
  EXPECT_EQ(Coluna(3).toString(), "12345678/0001-90");
  EXPECT_EQ(Coluna(4).toString(), "OBRIGADO");
  EXPECT_EQ(Coluna(5).toString(), "VOLTE SEMPRE");
  // Columns 6 to 21 follow boxes 6 to 21 in order: box 12, typed as "12,5", stores
  // DeReais(12).Raw() + 5000.
  for (int n = 6; n <= 21; ++n) {
    if (n == 9) continue;
    EXPECT_EQ(Coluna(n).toLongLong(), Moeda::DeReais(n).Raw() + 5000) << n;
  }
  EXPECT_EQ(Coluna(9).toLongLong(), R("5,25").Raw());     // half of 10,50
  EXPECT_EQ(Coluna(33).toLongLong(), R("2,63").Raw());    // a quarter of 10,50: 2,625
  // Boxes 22 and 23 land in columns 31 and 32, so from here box position and column position no
  // longer match.
  EXPECT_EQ(Coluna(31).toLongLong(), R("22,5").Raw());
  EXPECT_EQ(Coluna(32).toLongLong(), R("23,5").Raw());
  // The switch columns hold 0 or 1 according to the ticks set above, column 26 holds the
  // tolerance, and column 28 keeps the marker from SetUp.
  EXPECT_EQ(Coluna(22).toLongLong(), 1);
  EXPECT_EQ(Coluna(23).toLongLong(), 1);  // written back as loaded
  EXPECT_EQ(Coluna(24).toLongLong(), 1);
  EXPECT_EQ(Coluna(25).toLongLong(), 1);
  EXPECT_EQ(Coluna(26).toLongLong(), 3);
  EXPECT_EQ(Coluna(27).toLongLong(), 0);
  EXPECT_EQ(Coluna(28).toString(), "INTOCADO");
  EXPECT_EQ(Coluna(29).toLongLong(), 1);
  EXPECT_EQ(Coluna(30).toLongLong(), 0);
  EXPECT_EQ(Coluna(34).toLongLong(), 1);
  // The save changed the single row in place and added none.
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Empresa").toLongLong(), 1);

  // A second save needs "A&lterar" again.
  EXPECT_FALSE(w->BT[1]->isEnabled());
  delete principal;
}

TEST_F(Sistema, EachEmptyBoxHasItsMessageAndTakesTheFocus) {
  frmSistema* w = Abre();
  const QStringList antes = Linhas("Empresa");
  // Boxes 0 to 24 in turn: each pass reloads the row with MostraDados and clicks "A&lterar" again,
  // because the refused save of the previous pass ended edit mode.
  for (int n = 0; n < 25; ++n) {
    caixas->Limpa();
    w->MostraDados();
    Clica(w->BT[0]);
    // Tab 0 is chosen on each pass, because a refusal can move to the page of its box, as the
    // too-large-amount test shows.
    w->SSTab1->setCurrentIndex(0);
    w->TX[n]->setFocus();
    w->TX[n]->selectAll();
    QTest::keyClick(w->TX[n], Qt::Key_Backspace);
    ASSERT_TRUE(w->TX[n]->text().isEmpty()) << n;
    w->BT_Click(1);
    ASSERT_EQ(caixas->Mostradas().size(), 1u) << n;
    EXPECT_EQ(caixas->Mostradas()[0].texto, frmSistema::MensagemVazio(n)) << n;
    EXPECT_EQ(caixas->Mostradas()[0].titulo, n == 4 ? QStringLiteral("atenção") : QStringLiteral("Atenção")) << n;
    EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
    EXPECT_EQ(QApplication::focusWidget(), w->TX[n]) << n;
    EXPECT_FALSE(w->BT[1]->isEnabled()) << n;
  }
  // The texts differ from box to box in accents and spacing (box 4 lacks the accent, box 22 has
  // two spaces), so each is compared through MensagemVazio and spot-checked here.
  EXPECT_EQ(frmSistema::MensagemVazio(4), "Campo Mensagem é obrigatorio.");
  EXPECT_EQ(frmSistema::MensagemVazio(5), QStringLiteral("Campo 2º Mensagem é obrigatório."));
  EXPECT_EQ(frmSistema::MensagemVazio(22), QStringLiteral("Campo 1º Hora  é obrigatório."));
  EXPECT_EQ(frmSistema::MensagemVazio(24), QStringLiteral("Campo 15 minutos é obrigatório."));
  // Twenty-five refusals leave the row exactly as it was.
  EXPECT_EQ(Linhas("Empresa"), antes);
}

TEST_F(Sistema, OnlyTheLowestEmptyBoxIsReportedAndFillingItIsNotEnough) {
  frmSistema* w = Abre();
  Clica(w->BT[0]);
  // Box 22 is emptied as well, but the check reports only box 5, the lower index.
  w->TX[22]->setFocus();
  QTest::keyClick(w->TX[22], Qt::Key_Backspace);
  w->TX[5]->setFocus();
  w->TX[5]->selectAll();
  QTest::keyClick(w->TX[5], Qt::Key_Backspace);
  Clica(w->BT[1]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QStringLiteral("Campo 2º Mensagem é obrigatório."));
  EXPECT_EQ(QApplication::focusWidget(), w->TX[5]);
  // Filling the box after the refusal does not bring the save back; edit mode has to be entered
  // again.
  Tecla(w->TX[5], "x");
  EXPECT_FALSE(w->BT[1]->isEnabled());
}

TEST_F(Sistema, BlanksPassTheCheckButAMoneyBoxOfBlanksFailsTheSave) {
  frmSistema* w = Abre();
  const QStringList antes = Linhas("Empresa");
  Clica(w->BT[0]);
  // Three spaces are not empty to the check, and leaving the box does not turn them into an
  // amount.
  Digita(w->TX[7], "   ");
  Sai(w->TX[7]);
  EXPECT_EQ(w->TX[7]->text(), "   ");
  Clica(w->BT[1]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  // The save itself then fails: a generic message naming the handler, an entry in the error log,
  // and the row unchanged.
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Verifique evento click BT1 em Sistema");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, QStringLiteral("Atenção!"));
  EXPECT_TRUE(Log().contains("Origem         : Evento click BT1 em Sistema."));
  EXPECT_EQ(Linhas("Empresa"), antes);
  EXPECT_FALSE(w->BT[1]->isEnabled());
}

// An amount larger than the column takes is told, naming the box, on its
// page and with the focus in it; nothing is logged or written.
TEST_F(Sistema, AnAmountTooLargeIsToldAndNothingIsWritten) {
  frmSistema* w = Abre();
  const QStringList antes = Linhas("Empresa");
  Clica(w->BT[0]);
  w->SSTab1->setCurrentIndex(1);
  // Fifteen digits are as many as this box lets the operator type, but they are too many for the
  // column.
  Digita(w->TX[6], "999999999999999");
  Sai(w->TX[6]);
  EXPECT_EQ(w->TX[6]->text(), "999999999999999") << "no amount: left as typed";
  // The test goes back to tab 0 before saving, so the refusal has to bring tab 1 back along with
  // the focus.
  w->SSTab1->setCurrentIndex(0);
  Clica(w->BT[1]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Valor grande demais no campo Diaria Normal.");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_EQ(w->SSTab1->currentIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), w->TX[6]);
  // No log file exists afterwards: this refusal is not handled as an error.
  EXPECT_FALSE(QFile::exists(Config::CaminhoLogErros()));
  EXPECT_EQ(Linhas("Empresa"), antes);
  EXPECT_FALSE(w->BT[1]->isEnabled());
}

// The charging switch of the exit desk is shown and changed here: read when
// the window opens, written by a successful save only.
TEST_F(Sistema, ChargingSwitchReadsAndWritesTheSetting) {
  // The switch starts cleared in the configuration, so the box has to show it cleared.
  ASSERT_TRUE(Config::DefineCobrancaHabilitada(false));
  frmSistema* w = Abre();
  auto* chk = w->findChild<QCheckBox*>("ChkCobranca");
  ASSERT_NE(chk, nullptr);
  EXPECT_EQ(chk->text(), QStringLiteral("Habilitar Cobrança"));
  EXPECT_TRUE(w->SSTab1->widget(2)->isAncestorOf(chk)) << "on \"Outras Tarifas\"";
  EXPECT_FALSE(chk->isChecked());
  w->SSTab1->setCurrentIndex(2);

  // Ticked: written by the save.
  Clica(w->BT[0]);
  QTest::mouseClick(chk, Qt::LeftButton);
  EXPECT_TRUE(chk->isChecked());
  // Ticking alone writes nothing; only the save below does.
  EXPECT_FALSE(Config::CobrancaHabilitada());
  Clica(w->BT[1]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Os dados foram alterados com sucesso !!");
  EXPECT_TRUE(Config::CobrancaHabilitada());

  // A refused save writes nothing.
  caixas->Limpa();
  // The successful save above ended edit mode, so "A&lterar" is clicked again before this click
  // clears the tick.
  Clica(w->BT[0]);
  w->SSTab1->setCurrentIndex(2);
  QTest::mouseClick(chk, Qt::LeftButton);
  const QString nome = w->TX[0]->text();
  w->TX[0]->clear();
  // The empty name makes this save refuse, so the setting stays true although the box is now
  // cleared.
  Clica(w->BT[1]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QStringLiteral("Campo Empresa é obrigatório"));
  EXPECT_TRUE(Config::CobrancaHabilitada());

  // Saved clear: the exit desk asks before letting a casual vehicle out free.
  caixas->Limpa();
  // The name is put back and the box is still cleared; "A&lterar" is needed again after the
  // refusal, and this save writes false.
  w->TX[0]->setText(nome);
  Clica(w->BT[0]);
  Clica(w->BT[1]);
  EXPECT_EQ(caixas->Mostradas().back().texto, "Os dados foram alterados com sucesso !!");
  EXPECT_FALSE(Config::CobrancaHabilitada());
  w->close();
  QApplication::processEvents();
  EXPECT_FALSE(Abre()->findChild<QCheckBox*>("ChkCobranca")->isChecked()) << "read again when opened";

  // With charging off, the exit desk has to ask before letting the car out. The payment hook is
  // replaced to record any call, the prepared answer is No, and only "AAB" of the plate "AAB1111"
  // is typed.
  DadosPatio::EntraVeiculo({.placa = "AAB1111", .ticket = 15, .vaga = 1});
  const auto pagto = frmSaida::AbrePagto;
  bool pagou = false;
  frmSaida::AbrePagto = [&] { pagou = true; };
  caixas->Limpa();
  caixas->Responde(Resposta::Nao);
  frmSaida* desk = JanelaUnica<frmSaida>::Obtem();
  Janelas::MostraFilho(desk);
  desk->txtPlaca->setFocus();
  QTest::keyClicks(desk->txtPlaca, "AAB");
  QTest::mouseClick(desk->cmdConfirma, Qt::LeftButton);
  // The hook is restored before the checks, so a failing ASSERT, which returns early, cannot leave
  // it replaced.
  frmSaida::AbrePagto = pagto;
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "O sistema não está habilitado a fazer cobrança, continua S/N ?");
  EXPECT_FALSE(pagou);
}

TEST_F(Sistema, TypingClasses) {
  frmSistema* w = Abre();
  Digita(w->TX[0], QStringLiteral("praça são joão"));
  EXPECT_EQ(w->TX[0]->text(), QStringLiteral("PRAÇA SÃO JOÃO"));
  Digita(w->TX[4], QStringLiteral("ç"));
  EXPECT_EQ(w->TX[4]->text(), QStringLiteral("Ç"));
  // Only digits are taken, with the dash added after the fourth and the cursor placed after the
  // dash; the extra digits stop at eight, giving 1234-5678.
  Digita(w->TX[2], "1234");
  EXPECT_EQ(w->TX[2]->text(), "1234-");
  EXPECT_EQ(w->TX[2]->cursorPosition(), 5);
  Tecla(w->TX[2], "5678999");
  EXPECT_EQ(w->TX[2]->text(), "1234-5678");
  // Backspace clears the whole phone box, not one character.
  QTest::keyClick(w->TX[2], Qt::Key_Backspace);
  EXPECT_EQ(w->TX[2]->text(), "");
  Tecla(w->TX[2], "12a");
  EXPECT_EQ(w->TX[2]->text(), "12");
  // The dots and the trailing letter are dropped; the slash and the dash stay.
  Digita(w->TX[3], "12.345.678/0001-90x");
  EXPECT_EQ(w->TX[3]->text(), "12345678/0001-90");
  // Only digits and the comma are kept, and leaving the box formats 1234,5 as R$ 1.234,50.
  Digita(w->TX[6], "1.234,5a-");
  EXPECT_EQ(w->TX[6]->text(), "1234,5");
  Sai(w->TX[6]);
  EXPECT_EQ(w->TX[6]->text(), "R$ 1.234,50");
  // The most characters that can be typed: 15 in the ordinary daily rate, 10 in the other money boxes.
  Digita(w->TX[6], "12345678901234567");
  EXPECT_EQ(w->TX[6]->text(), "123456789012345");
  Digita(w->TX[7], "123456789012");
  EXPECT_EQ(w->TX[7]->text(), "1234567890");
  EXPECT_EQ(w->TX[0]->maxLength(), 35);
  EXPECT_EQ(w->TX[1]->maxLength(), 40);
  // Backspace empties a worked-out box although it cannot be typed into.
  w->TX[9]->setFocus();
  Tecla(w->TX[9], "7");
  EXPECT_EQ(w->TX[9]->text(), "R$ 2,50");
  QTest::keyClick(w->TX[9], Qt::Key_Backspace);
  EXPECT_EQ(w->TX[9]->text(), "");
}

TEST_F(Sistema, FirstHourPricesWithTheirHalfAndQuarter) {
  struct Caso {
    const char* digitado;
    const char* primeira;
    const char* meia;
    const char* quarto;
  };
  // Half and quarter are rounded half up to the centavo and worked out from the first hour itself,
  // not from the rounded half. For 0,01 the half shows 0,01 but the quarter 0,00 (0,0025); 2,50 /
  // 4 = 0,625 shows 0,63; 1,10 / 4 = 0,275 shows 0,28. An empty box counts as zero.
  const Caso casos[] = {
      {"2,5", "R$ 2,50", "R$ 1,25", "R$ 0,63"},
      {"0,01", "R$ 0,01", "R$ 0,01", "R$ 0,00"},
      {"0,03", "R$ 0,03", "R$ 0,02", "R$ 0,01"},
      {"3,33", "R$ 3,33", "R$ 1,67", "R$ 0,83"},
      {"1,1", "R$ 1,10", "R$ 0,55", "R$ 0,28"},
      {"", "R$ 0,00", "R$ 0,00", "R$ 0,00"},
  };
  frmSistema* w = Abre();
  w->SSTab1->setCurrentIndex(1);
  for (const Caso& c : casos) {
    Digita(w->TX[10], QString::fromUtf8(c.digitado));
    Sai(w->TX[10]);
    EXPECT_EQ(w->TX[10]->text(), c.primeira) << c.digitado;
    EXPECT_EQ(w->TX[9]->text(), c.meia) << c.digitado;
    EXPECT_EQ(w->TX[24]->text(), c.quarto) << c.digitado;
  }
  // A lone comma is no amount: the worked-out boxes keep what they showed.
  Digita(w->TX[10], "2,5");
  QTest::keyClick(w->TX[10], Qt::Key_Backspace);
  Tecla(w->TX[10], ",");
  EXPECT_EQ(w->TX[9]->text(), "R$ 1,25");
  // What the boxes show is what the save stores.
  Digita(w->TX[10], "2,5");
  Sai(w->TX[10]);
  // Edit mode and a save; the three columns match what the boxes showed, the rounded quarter 0,63
  // included.
  Clica(w->BT[0]);
  Clica(w->BT[1]);
  EXPECT_EQ(Coluna(10).toLongLong(), R("2,5").Raw());
  EXPECT_EQ(Coluna(9).toLongLong(), R("1,25").Raw());
  EXPECT_EQ(Coluna(33).toLongLong(), R("0,63").Raw());
}

TEST_F(Sistema, ToleranceIsStoredOnlyAsWholeMinutes) {
  struct Caso {
    const char* texto;
    bool grava;
    qint64 valor;
  };
  // Whole numbers from 0 upward are stored, 15 too although the list stops at 10. Letters, a
  // decimal, a negative number and an empty box fail the save with the generic message and leave
  // the row unchanged.
  const Caso casos[] = {{"15", true, 15}, {"0", true, 0},    {"10", true, 10}, {"abc", false, 0},
                        {"2,5", false, 0}, {"-1", false, 0}, {"", false, 0}};
  frmSistema* w = Abre();
  for (const Caso& c : casos) {
    caixas->Limpa();
    // The stored tolerance set back behind the editor, which "A&lterar" then
    // shows: a tolerance typed over one the editor never showed would be
    // refused as a change made elsewhere.
    Dados::DefineEmpresa("Tolerancia", 7);
    const QStringList antes = Linhas("Empresa");
    Clica(w->BT[0]);
    w->CboTolera->setFocus();
    w->CboTolera->lineEdit()->selectAll();
    // Delete on the selected text empties the combo's edit, whatever the previous case left in it.
    QTest::keyClick(w->CboTolera->lineEdit(), Qt::Key_Delete);
    Tecla(w->CboTolera->lineEdit(), c.texto);
    Clica(w->BT[1]);
    ASSERT_EQ(caixas->Mostradas().size(), 1u) << c.texto;
    if (c.grava) {
      EXPECT_EQ(caixas->Mostradas()[0].texto, "Os dados foram alterados com sucesso !!") << c.texto;
      EXPECT_EQ(Coluna(26).toLongLong(), c.valor) << c.texto;
    } else {
      EXPECT_EQ(caixas->Mostradas()[0].texto, "Verifique evento click BT1 em Sistema") << c.texto;
      EXPECT_EQ(Linhas("Empresa"), antes) << c.texto;
    }
  }
}

TEST_F(Sistema, LogoCancelledOrChosen) {
  frmPrincipal* principal = JanelaUnica<frmPrincipal>::Obtem();
  principal->show();
  const QString logo = QDir(Pasta()).filePath("Logo.jpg");
  QStringList pedidos;
  // The hook returns an empty path, as a cancelled dialog would, and records the title and filter
  // it was asked for.
  frmSistema::Cdlg = [&](QWidget*, const QString& titulo, const QString& filtro) {
    pedidos << titulo << filtro;
    return QString();
  };
  frmSistema* w = Abre();
  Clica(w->BT[3]);
  EXPECT_EQ(pedidos, (QStringList{"Inserir Logotipo da Empresa", "Arquivos JPEG (*.jpg)"}));
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(QFile::exists(logo));

  // A file that is no picture: its error number and source, nothing written.
  const QString ruim = QDir(Pasta()).filePath("ruim.jpg");
  {
    QFile f(ruim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These bytes are not an image any loader accepts.
    f.write("isto nao e uma figura");
  }
  frmSistema::Cdlg = [&](QWidget*, const QString&, const QString&) { return ruim; };
  Clica(w->BT[3]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "481 LoadPicture");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Nenhum);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(QFile::exists(logo));

  const QString escolhida = QDir(Pasta()).filePath("marca.jpg");
  QImage img(64, 32, QImage::Format_RGB32);
  img.fill(Qt::blue);
  ASSERT_TRUE(img.save(escolhida, "JPG"));
  frmSistema::Cdlg = [&](QWidget*, const QString&, const QString&) { return escolhida; };
  // Typed but never saved: choosing a logo closes the editor, and column 0 still holds the name
  // from SetUp.
  w->TX[0]->setText("NAO GRAVADO");
  Clica(w->BT[3]);
  QApplication::processEvents();
  // Once events are processed the editor is gone, and the main window's MDI area shows the chosen
  // 64 by 32 picture.
  EXPECT_EQ(JanelaUnica<frmSistema>::Atual(), nullptr);
  EXPECT_EQ(principal->AreaMdi->Figura().size(), QSize(64, 32));
  QImage gravada;
  ASSERT_TRUE(gravada.load(logo));
  EXPECT_EQ(gravada.size(), QSize(64, 32));
  EXPECT_EQ(QFile::permissions(logo) & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);
  EXPECT_EQ(Coluna(0).toString(), "ESTACIONAMENTO CENTRAL");
  delete principal;
  // The main window finds it at its next start.
  principal = JanelaUnica<frmPrincipal>::Obtem();
  principal->show();
  EXPECT_EQ(principal->AreaMdi->Figura().size(), QSize(64, 32));
  delete principal;
}

// "Recuperar Backup" asked for while the editor is open, browsing or in an
// edit: it would replace the row the editor shows and saves. The restore
// names the editor, asks to close it and changes nothing; an edit goes on and
// saves what was typed. Closed as the sentence asks, the restore runs, and the
// editor opened again shows the restored settings.
struct Restauro {
  // Names the case in the generated test names and, through PrintTo, in gtest output.
  const char* nome;
  bool editando;  // "A&lterar" and the second message typed before the restore
  bool mensagem;  // the first message typed too
};
void PrintTo(const Restauro& c, std::ostream* os) { *os << c.nome; }
class SistemaRestaurado : public Sistema, public ::testing::WithParamInterface<Restauro> {};

TEST_P(SistemaRestaurado, TheRestoreWaitsUntilTheEditorIsClosed) {
  const Restauro& c = GetParam();
  // The backup holds the settings of the set-up: "OBRIGADO", first hour 5,00.
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  ConectaADO::ConectaBanco();
  Dados::DefineEmpresa("Mensagem", "ATE LOGO");
  Dados::DefineEmpresa("PrimeiraHoraNormal", R("6").Raw());
  QMainWindow* principal = PrincipalComAreaMdi(1200, 900);  // deleted with the other windows
  principal->show();
  QApplication::setActiveWindow(principal);
  ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
  frmSistema* w = Abre();
  ASSERT_EQ(w->TX[4]->text(), "ATE LOGO");
  ASSERT_EQ(w->TX[10]->text(), "R$ 6,00");
  if (c.editando) {
    Clica(w->BT[0]);
    Digita(w->TX[5], "ate breve");
    if (c.mensagem) Digita(w->TX[4], "boa viagem");
  }

  // "Recuperar Backup", "Sim" ready for its question: refused.
  const QStringList antes = Linhas("Empresa");
  // The expected text names the open editor; the row and the CopiasSeguranca list are checked next
  // for any change.
  RestauroRecusado("Para recuperar o backup, feche antes a janela \"Configuração Sistema\".\r\nNada foi alterado.");
  EXPECT_EQ(Linhas("Empresa"), antes) << "nothing changed";
  EXPECT_TRUE(ModArquivoBanco::CopiasSeguranca().isEmpty());

  // The editor goes on with the settings stored.
  EXPECT_EQ(w->TX[10]->text(), "R$ 6,00");
  // An edit in progress survives the refusal: its save stores the typed messages upper-cased and
  // keeps 6,00.
  if (c.editando) {
    caixas->Limpa();
    Clica(w->BT[1]);
    ASSERT_EQ(caixas->Mostradas().size(), 1u) << caixas->Textos().join(" | ").toStdString();
    EXPECT_EQ(caixas->Mostradas()[0].texto, "Os dados foram alterados com sucesso !!");
    EXPECT_EQ(Coluna(5).toString(), "ATE BREVE");
    EXPECT_EQ(Coluna(4).toString(), c.mensagem ? "BOA VIAGEM" : "ATE LOGO");
    EXPECT_EQ(Coluna(10).toLongLong(), R("6").Raw());
  } else {
    EXPECT_EQ(w->TX[4]->text(), "ATE LOGO");
  }

  // "Sair", then the restore runs.
  Clica(w->BT[2]);
  QApplication::processEvents();
  // The editor must be gone before RestauraBackup, or the restore would be refused as before.
  ASSERT_EQ(JanelaUnica<frmSistema>::Atual(), nullptr);
  RestauraBackup();
  EXPECT_EQ(Coluna(4).toString(), "OBRIGADO");
  EXPECT_EQ(Coluna(5).toString(), "VOLTE SEMPRE");
  EXPECT_EQ(Coluna(10).toLongLong(), R("5").Raw());

  // Opened again, the editor shows the restored settings, and saves over them.
  w = Abre();
  EXPECT_EQ(w->TX[4]->text(), "OBRIGADO");
  EXPECT_EQ(w->TX[5]->text(), "VOLTE SEMPRE");
  EXPECT_EQ(w->TX[10]->text(), "R$ 5,00");
  EXPECT_EQ(w->TX[9]->text(), "R$ 2,50");
  EXPECT_EQ(w->TX[24]->text(), "R$ 1,11");
  Clica(w->BT[0]);
  Digita(w->TX[5], "ate breve");
  caixas->Limpa();
  Clica(w->BT[1]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Os dados foram alterados com sucesso !!");
  EXPECT_EQ(Coluna(5).toString(), "ATE BREVE");
  EXPECT_EQ(Coluna(4).toString(), "OBRIGADO");
  EXPECT_EQ(Coluna(10).toLongLong(), R("5").Raw());
  EXPECT_EQ(Coluna(9).toLongLong(), R("2,5").Raw()) << "half the first hour stored";
  EXPECT_EQ(Coluna(33).toLongLong(), R("1,11").Raw());
  EXPECT_EQ(Coluna(26).toLongLong(), 7);
}

const Restauro kRestauros[] = {
    {"NotEditing", false, false},
    {"EditingTheSecondMessage", true, false},
    {"EditingBothMessages", true, true},
};
// Each test name gets the case's nome as its suffix through this lambda.
INSTANTIATE_TEST_SUITE_P(Restauros, SistemaRestaurado, ::testing::ValuesIn(kRestauros),
                         [](const ::testing::TestParamInfo<Restauro>& i) { return std::string(i.param.nome); });

TEST_F(Sistema, EscAndSairWriteNothing) {
  const QStringList antes = Linhas("Empresa");
  // Each pass enters edit mode, types a new name and leaves: first by Esc, then by the third
  // button.
  for (bool esc : {true, false}) {
    frmSistema* w = Abre();
    Clica(w->BT[0]);
    Digita(w->TX[0], "OUTRO NOME");
    if (esc) QTest::keyClick(w->TX[0], Qt::Key_Escape);
    else Clica(w->BT[2]);
    QApplication::processEvents();
    EXPECT_EQ(JanelaUnica<frmSistema>::Atual(), nullptr);
  }
  // Neither way of leaving asks anything or writes to the row.
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_EQ(Linhas("Empresa"), antes);
}

TEST_F(Sistema, AFailingUpdateLeavesRowAndCaptionAndShowsNoSuccess) {
  frmPrincipal* principal = JanelaUnica<frmPrincipal>::Obtem();
  principal->show();
  const QString titulo = principal->windowTitle();
  // This SQLite trigger aborts any update of Empresa with the text "disco cheio", so the save
  // fails only after its own checks have passed.
  Conexao.Execute("Create Trigger Falha Before Update On Empresa Begin Select Raise(Abort, 'disco cheio'); End");
  const QStringList antes = Linhas("Empresa");
  frmSistema* w = Abre();
  Clica(w->BT[0]);
  Digita(w->TX[0], "NOVO NOME");
  Clica(w->BT[1]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Verifique evento click BT1 em Sistema");
  // The database's message reaches the error log while the operator sees only the generic text;
  // the row and the main caption stay as they were.
  EXPECT_TRUE(Log().contains("disco cheio"));
  EXPECT_EQ(Linhas("Empresa"), antes);
  EXPECT_EQ(principal->windowTitle(), titulo);
  delete principal;
}

TEST_F(Sistema, LeftOpenAfterAChangeToAPartialOperatorItSavesAndInstallsNothing) {
  frmPrincipal* principal = JanelaUnica<frmPrincipal>::Obtem();
  principal->show();
  const QString titulo = principal->windowTitle();
  const QString logo = QDir(Pasta()).filePath("Logo.jpg");
  const QString escolhida = QDir(Pasta()).filePath("marca.jpg");
  QImage img(16, 16, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(escolhida, "JPG"));
  bool pediuArquivo = false;
  frmSistema::Cdlg = [&](QWidget*, const QString&, const QString&) {
    pediuArquivo = true;
    return escolhida;
  };
  const QStringList antes = Linhas("Empresa");
  frmSistema* w = Abre();
  // The operator changes while the window stays open.
  Conexao.Execute("Insert Into Acesso (Usuario, Senha, TipoAcesso) Values (?, ?, ?)", {"JOAO", "x", "PARCIAL"});
  Conexao.Execute("Update Operador Set Operador = ?, TipoAcesso = ?", {"JOAO", "PARCIAL"});
  Clica(w->BT[0]);
  Digita(w->TX[0], "OUTRO NOME");
  Clica(w->BT[1]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Somente um usuário com nível de acesso TOTAL pode alterar a configuração.");
  EXPECT_EQ(Linhas("Empresa"), antes);
  EXPECT_EQ(principal->windowTitle(), titulo);
  EXPECT_FALSE(w->BT[1]->isEnabled());
  caixas->Limpa();

  // The logo is refused too, before the dialog hook is called, and the editor stays open.
  Clica(w->BT[3]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Somente um usuário com nível de acesso TOTAL pode inserir a logomarca.");
  EXPECT_FALSE(pediuArquivo);
  EXPECT_FALSE(QFile::exists(logo));
  EXPECT_EQ(JanelaUnica<frmSistema>::Atual(), w);
  caixas->Limpa();

  // Back to a "TOTAL" operator, the same window saves.
  Conexao.Execute("Update Operador Set Operador = ?, TipoAcesso = ?", {kUsuario, "TOTAL"});
  Clica(w->BT[0]);
  Clica(w->BT[1]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Os dados foram alterados com sucesso !!");
  EXPECT_EQ(Coluna(0).toString(), "OUTRO NOME");
  w->close();
  delete principal;
}

TEST_F(Sistema, OpenedFromTheMenuAndTheToolbarForTotalOnly) {
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  p->show();
  p->mnuConfigura->trigger();
  frmSistema* w = JanelaUnica<frmSistema>::Atual();
  ASSERT_NE(w, nullptr);
  // Opening it again brings it forward without reloading it.
  w->TX[0]->setText("DIGITADO");
  p->Toolbar1_ButtonClick("Configura");
  EXPECT_EQ(JanelaUnica<frmSistema>::Atual(), w);
  EXPECT_EQ(w->TX[0]->text(), "DIGITADO");
  w->close();
  QApplication::processEvents();
  Conexao.Execute("Update Operador Set TipoAcesso = 'PARCIAL'");
  // ConectaBanco is called after each change of the access level before the toolbar is tried; with
  // PARCIAL no editor opens.
  ConectaADO::ConectaBanco();
  p->Toolbar1_ButtonClick("Configura");
  EXPECT_EQ(JanelaUnica<frmSistema>::Atual(), nullptr);
  Conexao.Execute("Update Operador Set TipoAcesso = 'TOTAL'");
  ConectaADO::ConectaBanco();
  p->Toolbar1_ButtonClick("Configura");
  EXPECT_NE(JanelaUnica<frmSistema>::Atual(), nullptr);
  delete p;
}
}  // namespace
