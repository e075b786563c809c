// The exit receipt: its lines from plain values, and the routine that prints
// the stay just closed, written to the plain file that stands in for the
// printer.
#include <QDir>
#include <QFile>

#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Dados.h"
#include "Fixture.h"
#include "ImpressaoTeste.h"
#include "ModImp.h"
#include "ModImpSaida.h"
#include "PortaImpressora.h"

namespace {
// Reads an expected-output file from CANTILUZ_GOLDEN_DIR. A missing file gives an empty array, so
// the comparison fails.
QByteArray Golden(const char* nome) {
  QFile f(QDir(CANTILUZ_GOLDEN_DIR).filePath(nome));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Values are written as R$ with two decimals and a dot for thousands. A leading minus stays before
// R$, and an empty box stays empty. Text that cannot be read as a number, such as one with two
// commas, passes through unchanged.
TEST(TextoSaida, AmountBoxesPrintInTheCurrencyFormatOrAsTheyStand) {
  EXPECT_EQ(ModImp::ValorImpresso("0,0"), "R$ 0,00");
  EXPECT_EQ(ModImp::ValorImpresso("20"), "R$ 20,00");
  EXPECT_EQ(ModImp::ValorImpresso("R$ 1.234,5"), "R$ 1.234,50");
  EXPECT_EQ(ModImp::ValorImpresso("-R$ 3,00"), "-R$ 3,00");
  EXPECT_EQ(ModImp::ValorImpresso(""), "");
  EXPECT_EQ(ModImp::ValorImpresso("1,2,3"), "1,2,3");
}

TEST(TextoSaida, LengthLineAndAnEmptyChangeBox) {
  ModImp::DadosSaida d;
  d.horas = 0;
  d.minutos = 5;
  d.caixas.troco = "";
  const ModImp::LinhasSaida l = ModImp::MontaSaida(d);
  EXPECT_EQ(l.permanencia, "Permanencia : 0 Horas  5 Minutos");
  EXPECT_EQ(l.troco, "Troco       : ");
  // Twenty centred lines, then the seven empty ones of the feed.
  const QStringList t = ModImp::TextoSaida(l, ModImp::Separador38(), "B", "A");
  ASSERT_EQ(t.size(), 27);
  EXPECT_EQ(t.at(14), QString(13, ' ') + "Troco       : ");
  for (int i = 20; i < 27; ++i) EXPECT_TRUE(t.at(i).isEmpty());
}

// Sets up one stay that left two hours after it entered, a named operator, and the six payment
// boxes. The third box, R$ 24,50, is the one LinhaTotal shows.
class ReciboSaida : public TesteImpressao {
 protected:
  void SetUp() override {
    TesteImpressao::SetUp();
    Dados::DefineEmpresa("Mensagem2", "NÃO NOS RESPONSABILIZAMOS POR OBJETOS");
    Conexao.Execute("Update Operador Set Operador = ?", {"ADMIN"});
    cod = Dados::InsereEstadia("ABC1234", "GOL", "PRATA", true, 152, QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
    Conexao.Execute("Update Movto Set Saida = ? Where CodMovto = ?",
                    {QDateTime(QDate(2026, 12, 14), QTime(10, 0)), static_cast<long long>(cod)});
    caixasPagto = {"R$ 12,00", "R$ 12,50", "R$ 24,50", "R$ 30,00", "0,0", "R$ 5,50"};
  }
  qint64 cod = 0;
  ModImp::CaixasPagamento caixasPagto;
  QStringList mensagens;
  // Collects every status message ImpSaida sends to the desk, so the tests can check their order.
  std::function<void(const QString&)> Desk() {
    return [this](const QString& t) { mensagens << t; };
  }
};

TEST_F(ReciboSaida, ReceiptAndCompanyBlockMatchTheGoldenFile) {
  Dados::InstalaImpressora();
  ModImp::ImpSaida(cod, 1, 55, caixasPagto, Desk());
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_EQ(Dados::Impresso(), Golden("recibo_saida.txt"));
  EXPECT_EQ(mensagens, (QStringList{"IMPRIMINDO....", "DIGITE A PLACA DO VEICULO"}));
  // ImpSaida leaves the module's separator, exit line and total line set after printing. The base
  // fixture's Reinicia clears them between tests.
  EXPECT_EQ(ModImp::Separador, QString(38, '-'));
  EXPECT_EQ(ModImp::LinhaSaida, "Saida       : 14/12/2026 10:00:00");
  EXPECT_EQ(ModImp::LinhaTotal, "Total        : R$ 24,50");
  EXPECT_FALSE(PortaImpressora::Ocupada());
}

TEST_F(ReciboSaida, NoPrinterShowsTheNoticeAndSendsNothing) {
  // With no printer installed, the routine stops before any desk message or printing. Separador
  // stays empty, since no receipt text was built.
  ModImp::ImpSaida(cod, 1, 55, caixasPagto, Desk());
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Não existe impressora instalada");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_FALSE(QFile::exists(Config::DispositivoImpressora()));
  EXPECT_TRUE(mensagens.isEmpty());
  EXPECT_TRUE(ModImp::Separador.isEmpty());
}

TEST_F(ReciboSaida, AStayThatCannotBeFoundIsAPrintingErrorWithItsOrigin) {
  Dados::InstalaImpressora();
  // cod + 100 names no stay. The failed lookup goes through the printing error trap, which shows
  // one box and logs an origin naming ImpSaida. Nothing reaches the device, and the port is left
  // closed.
  ModImp::ImpSaida(cod + 100, 1, 55, caixasPagto, Desk());
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Erro de impressão, verifique a impressora...");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção!");
  EXPECT_TRUE(Dados::Impresso().isEmpty());
  // The desk keeps the message the routine had set before the error.
  EXPECT_EQ(mensagens, QStringList{"IMPRIMINDO...."});
  QFile log(Config::CaminhoLogErros());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains("Origem         : Erro de impressão no modulo ImpSaida"));
  EXPECT_FALSE(PortaImpressora::Ocupada());
}
}  // namespace
