// A receipt printer that stops taking data (jammed, out of paper) never
// freezes the program: the printout fails through the printing error path
// and the port is closed. A FIFO stands in for such a printer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "AbreJanela.h"
#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Dados.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModImp.h"
#include "ModImpSaida.h"
#include "PortaImpressora.h"
#include "Relogio.h"
#include "Dialogos.h"
#include "Tela.h"
#include "frmEntrada.h"
#include "frmSaida.h"

namespace {
class PortaTravada : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    ModImp::Reinicia();
    PortaImpressora::DefinePrazo(200);
    fifo = QDir(Pasta()).filePath("lp_fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Config::DefineDispositivoImpressora(fifo);
    cod = Dados::InsereEstadia("ABC1234", "GOL", "BRANCO", false, 152, QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  }
  void TearDown() override {
    if (leitor >= 0) ::close(leitor);
    PortaImpressora::DefinePrazo(PortaImpressora::kPrazoPadrao);
    ModImp::Reinicia();
    TesteBanco::TearDown();
  }
  // The ticket printed from the entry desk fails with the printing error box
  // and the log record, and leaves the port free.
  void TicketFalha() {
    frmEntrada* w = JanelaUnica<frmEntrada>::Obtem();
    w->cmdImprimeBoleto->setEnabled(true);
    ModImp::Impticket(cod);
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    EXPECT_EQ(caixas->Mostradas()[0].texto.toStdString(), "Erro de impressão, verifique a impressora...");
    QFile log(Config::CaminhoLogErros());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll())
                    .contains(QStringLiteral("Origem         : Erro de impressão no modulo Impticket\r\n")));
    EXPECT_FALSE(PortaImpressora::Ocupada());
  }
  // The printer stops taking data: the FIFO is open for reading but never
  // read, its buffer already full.
  void Trava() {
    leitor = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(leitor, 0);
    const int enche = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(enche, 0);
    const QByteArray bloco(4096, 'x');
    while (::write(enche, bloco.constData(), bloco.size()) > 0) {
    }
    ::close(enche);
  }
  QString fifo;
  int leitor = -1;
  qint64 cod = 0;
};

TEST_F(PortaTravada, APrinterNobodyReadsFailsThePrintout) {
  ASSERT_TRUE(ModImp::ImpressoraInstalada());
  TicketFalha();
}

TEST_F(PortaTravada, APrinterThatStopsTakingDataFailsThePrintoutAfterTheWait) {
  Trava();
  TicketFalha();
  // The port can be taken again by the next printout.
  PortaImpressora p;
  EXPECT_TRUE(p.Abre());
  EXPECT_FALSE(p.Linha("X"));
  EXPECT_FALSE(p.Erro().isEmpty());
}

// While the printout waits for a printer that takes nothing, the desk that
// asked for it shows "IMPRIMINDO....": the text is on the screen when the
// wait begins, not only once the write has given up.
TEST_F(PortaTravada, TheDeskShowsItIsPrintingWhileThePrinterHoldsTheWrite) {
  struct Caso {
    const char* desk;
    std::function<QLabel*()> abre;  // opens the desk; gives its message row
    std::function<void()> imprime;
  };
  const Caso casos[] = {
      {"entrada", [] { return AbreFilhoComoAtiva<frmEntrada>()->LblMens; },
       [this] { ModImp::Impticket(cod, JanelaUnica<frmEntrada>::Atual()->AndamentoImpressao()); }},
      {"saida", [] { return static_cast<QLabel*>(AbreFilhoComoAtiva<frmSaida>()->LblMens); },
       [this] {
         ModImp::ImpSaida(cod, 1, 55, {"R$ 12,00", "R$ 0,00", "R$ 12,00", "R$ 12,00", "0,0", "R$ 0,00"},
                          [](const QString& t) { JanelaUnica<frmSaida>::Atual()->LblMens->Mostra(t); });
       }},
  };
  Trava();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.desk);
    caixas->Limpa();
    QLabel* linha = c.abre();
    linha->setText(QStringLiteral("DIGITE A PLACA DO VEICULO"));
    QApplication::processEvents();
    ASSERT_TRUE(NaTela(linha));
    QStringList vistos;
    DefineGanchoBloqueio([&] { vistos << linha->text() + (NaTela(linha) ? " na tela" : " fora da tela"); });
    c.imprime();
    DefineGanchoBloqueio(nullptr);
    EXPECT_EQ(vistos, QStringList{"IMPRIMINDO.... na tela"});
    EXPECT_EQ(caixas->Textos(), QStringList{"Erro de impressão, verifique a impressora..."});
    EXPECT_EQ(linha->text(), "IMPRIMINDO....");
  }
}
}  // namespace
