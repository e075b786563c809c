/*
 * A yard of three parked vehicles with fixed entry times, plus a cash row and two cash periods,
 * shared by the exit-desk tests. SetUp clears the spaces and the count before the entries, fixes
 * the clock at the display moment, and swaps the desk's two payment openers and the sound hook for
 * recorders. The recorders append to pagamentos and sons, so tests check what would have opened or
 * played rather than driving real dialogs. TearDown restores the saved openers and removes the
 * sound hook before the base teardown, and UsaPagtoReal restores the real openers within a test,
 * together with a tariff set. Mostra keeps the opened desk in desk for the other helpers.
 */
#pragma once
// A yard with three parked vehicles, an open cash period and the exit desk,
// for the tests of the windows the desk opens.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "ConectaADO.h"
#include "Config.h"
#include "DadosPatio.h"
#include "Fixture.h"
#include "BalcaoSaida.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "Relogio.h"
#include "SaidaAtual.h"
#include "Som.h"
#include "frmPagto.h"
#include "frmSaida.h"

class BaseSaida : public TesteBanco {
 protected:
  // The moment the desk shows the stays.
  static QDateTime Mostrada() { return QDateTime(QDate(2026, 12, 14), QTime(10, 0, 30)); }

  void SetUp() override {
    TesteBanco::SetUp();
    using DadosPatio::EntraVeiculo;
    Conexao.Execute("Delete From Vagas");
    // The count starts at 0, and the three entries below bring it to 3, which the services tests
    // read.
    Conexao.Execute("Update Contador Set VeiculosPatio = 0");
    // 3 h 10 min 30 s, 1 h 55 min 30 s and 2 h 0 min 30 s when shown.
    avulso = EntraVeiculo({.placa = "AAA2222", .ticket = 16, .vaga = 2, .modelo = "PALIO", .cor = "PRATA",
                           .entrada = QDateTime(QDate(2026, 12, 14), QTime(6, 50, 0))});
    curto = EntraVeiculo({.placa = "BBB3333", .ticket = 18, .vaga = 4, .modelo = "UNO", .cor = "AZUL",
                          .entrada = QDateTime(QDate(2026, 12, 14), QTime(8, 5, 0))});
    mens = EntraVeiculo({.placa = "MMM3333", .ticket = 17, .vaga = 3, .modalidade = "MENSALISTA", .modelo = "GOL",
                         .cor = "PRETO", .entrada = QDateTime(QDate(2026, 12, 14), QTime(8, 0, 0))});
    Conexao.Execute(
        "Insert Into Caixa (DataCaixa, Operador, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, Movimento, "
        "FundoCaixa, ValorRetirada) Values (?, 'ADMIN', 1000000, 0, 1000000, 0, 1500000, 500000, 0)",
        {Relogio::Hoje()});
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, 2000000, 1)",
                    {Relogio::Agora().addDays(-1)});
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, 1500000, 0)",
                    {Relogio::Agora().addSecs(-7200)});
    // The clock is fixed only after the cash rows, which take the unfixed current time; from here
    // on Agora reads 10:00:30.
    Relogio::Fixa(Mostrada());
    // The real openers are saved so that TearDown and UsaPagtoReal can put them back.
    pagto_ = frmSaida::AbrePagto;
    pagtoSemModal_ = frmSaida::AbrePagtoSemModal;
    // Records the two globals as they stand when the desk asks for a modal payment, for example
    // "modal cobrarServicos=1 convenio=0".
    frmSaida::AbrePagto = [this] {
      pagamentos << QStringLiteral("modal cobrarServicos=%1 convenio=%2")
                        .arg(ModGloboVar::CobrarServicosMensalista)
                        .arg(ModGloboVar::SaidaConvenio);
    };
    frmSaida::AbrePagtoSemModal = [this] {
      pagamentos << QStringLiteral("semModal convenio=%1").arg(ModGloboVar::SaidaConvenio);
    };
    // Sounds are recorded by file name only, for example "Saida.wav".
    Som::DefineGancho([this](const QString& f) { sons << QFileInfo(f).fileName(); });
  }

  // The static hooks capture this fixture, so they are reset before it goes away.
  void TearDown() override {
    frmSaida::AbrePagto = pagto_;
    frmSaida::AbrePagtoSemModal = pagtoSemModal_;
    Som::DefineGancho(nullptr);
    TesteBanco::TearDown();
  }

  // Opens the desk and shows the stay of the plate, as typed.
  frmSaida* Mostra(const QString& placa) {
    desk = SaidaComPlaca(placa);
    return desk;
  }

  // Writes a four-byte file named Saida.wav in the program folder, so the sound path has a file to
  // name; a failed open is ignored.
  static void EscreveSom() {
    QFile f(QDir(Config::PastaPrograma()).filePath("Saida.wav"));
    if (f.open(QIODevice::WriteOnly)) f.write("RIFF");
  }

  // Takes a snapshot of every table an exit may touch, compared whole before and after to show
  // that nothing was booked.
  QStringList Tudo() {
    QStringList l;
    for (const char* t : {"Movto", "Vagas", "Contador", "Caixa", "MovCaixa", "SaldoServico", "ItensServicos",
                          "MovConvenios", "HistConvenio"})
      l << DadosPatio::Linhas(t);
    return l;
  }

  // Returns empty when the log is missing or cannot be opened.
  static QByteArray Log() {
    QFile f(Config::CaminhoLogErros());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Pays in an open payment dialog: the amount typed over the cash box, then
  // "&Confirma".
  static void PagaEmDinheiro(frmPagto* d, const QString& valor) {
    // The dialog is activated and events are processed so the focus takes, and selectAll makes the
    // typed amount replace the box's text.
    d->activateWindow();
    QApplication::processEvents();
    d->txtDinheiro->setFocus();
    d->txtDinheiro->selectAll();
    QTest::keyClicks(d->txtDinheiro, valor);
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
    QApplication::processEvents();
  }

  // The real payment dialog instead of the recording hooks.
  void UsaPagtoReal() {
    frmSaida::AbrePagto = pagto_;
    frmSaida::AbrePagtoSemModal = pagtoSemModal_;
    // Tariffs: first hour 50000, each further hour 20000, agreement rates 30000 and 10000, with no
    // half-hour or quarter-hour fractions.
    Conexao.Execute("Update Empresa Set TarifaDiasNormais = 1, FracaoMeiaHora = 0, FracaoQuinzeMinutos = 0, "
                    "PrimeiraHoraNormal = 50000, HoraAdicionalNormal = 20000, PrimeiraHoraConvenio = 30000, "
                    "HoraAdicionalConvenio = 10000");
  }

  // Keys of the SetUp stays: avulso is AAA2222 (ticket 16), curto is BBB3333 (ticket 18) and mens
  // is MMM3333 (ticket 17, MENSALISTA).
  qint64 avulso = 0, curto = 0, mens = 0;
  frmSaida* desk = nullptr;
  QStringList pagamentos, sons;

 private:
  std::function<void()> pagto_, pagtoSemModal_;
};
