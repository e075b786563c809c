/*
 * Builds a fresh database file for the first user: it checks the name and password, refuses a file
 * that already exists, hashes the password, then creates the file keyed with the settings'
 * database password. It then lays down the schema through Esquema::Cria and writes the starting
 * rows inside one transaction. Any database error removes the half-made file, so a later attempt
 * does not meet the existing-file refusal.
 */
#include "CriaBancoDados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Banco.h"
#include "Config.h"
#include "CriptoSenha.h"
#include "Esquema.h"
#include "Privado.h"
#include "Relogio.h"

namespace CriaBancoDados {
bool Cria(const QString& pastaPrograma, const QString& usuario, const QString& senha, QString* erro,
          QString* nomeGravado) {
  // Every refusal goes through here: it fills *erro only when the caller passed it, returns false
  // and leaves *nomeGravado untouched.
  auto falha = [&](const QString& m) {
    if (erro) *erro = m;
    return false;
  };
  // The name as the login lets one type it (upper case, without the
  // apostrophe and the acute accent, at most 15 characters).
  const QString nome = CriptoSenha::ComoNaSenha(usuario.trimmed());
  // The password is upper-cased before both its checks and its hash, so the stored hash is that of
  // the upper-case text.
  const QString senhaMaiuscula = senha.toUpper();
  if (nome.isEmpty()) return falha("O nome do usuário deve ter de 1 a 15 caracteres.");
  if (senhaMaiuscula.isEmpty() || senhaMaiuscula.size() > 15) return falha("A senha deve ter de 1 a 15 caracteres.");
  // Only codes 32 to 255 pass, less the two the login cannot take; for instance a tab (9) or any
  // code above 255 is refused.
  for (QChar c : senhaMaiuscula)
    if (c.unicode() > 0xFF || c.unicode() == 39 || c.unicode() == 180 || c.unicode() < 32)
      return falha("A senha contém um caractere que não pode ser digitado no acesso.");
  const QString caminho = QDir(pastaPrograma).filePath("BD/Estacao.db");
  // Checked before any folder or file is made, so an existing database is never opened or changed
  // here.
  if (QFileInfo::exists(caminho)) return falha(QStringLiteral("O arquivo %1 já existe; nada foi alterado.").arg(caminho));
  if (!Privado::Pasta(QFileInfo(caminho).absolutePath())) return falha("Não foi possível criar a pasta BD.");
  const QString hash = CriptoSenha::CriptografaSenha(senhaMaiuscula);
  if (hash.isEmpty()) return falha("Não foi possível gravar a senha.");
  try {
    ConexaoBD c;
    c.Cria(caminho, Config::SenhaBanco());
    Esquema::Cria(c);
    Transacao t(c);
    // The 27 values pair with the 27 listed columns by position. The Yes/No settings left out,
    // such as FracaoMeiaHora and AtivarSom, take the column default 0, while TarifaDiasNormais is
    // written true and Tolerancia 5.
    c.Execute(
        "INSERT INTO Empresa (Nome, Endereco, Fone, CNPJ, Mensagem, Mensagem2, DiariaNormal, DiariaMedios, "
        "DiariaPesados, MeiaHora, PrimeiraHoraNormal, HoraAdicionalNormal, PrimeiraHoraFimSemana, "
        "HoraAdicionalFimSemana, PrimeiraHoraNoite, HoraAdicionalNoite, PrimeiraHoraConvenio, HoraAdicionalConvenio, "
        "PrimeiraHoraMedios, HoraAdicionalMedios, PrimeiraHoraPesados, HoraAdicionalPesados, TarifaDiasNormais, "
        "Tolerancia, PrimeiraHoraMoto, HoraAdicionalMoto, QuinzeMinutos) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"ESTACIONAMENTO", "", "", "", "OBRIGADO PELA PREFERENCIA", "NAO RESPONDEMOS POR OBJETOS",
         Moeda::DeReais(30), Moeda::DeReais(40), Moeda::DeReais(50), Moeda::DeCentavos(250), Moeda::DeReais(5),
         Moeda::DeReais(3), Moeda::DeReais(5), Moeda::DeReais(3), Moeda::DeReais(5), Moeda::DeReais(3),
         Moeda::DeReais(5), Moeda::DeReais(3), Moeda::DeReais(7), Moeda::DeReais(4), Moeda::DeReais(10),
         Moeda::DeReais(5), true, 5, Moeda::DeReais(3), Moeda::DeReais(2), Moeda::DeCentavos(125)});
    c.Execute("INSERT INTO Contador (UltimoTicket, VeiculosPatio, UltimoPedido) VALUES (0, 0, 0)");
    c.Execute("INSERT INTO Operador (Operador, DataAcesso, TipoAcesso) VALUES (?, ?, 'TOTAL')",
              {nome, Relogio::Agora()});
    c.Execute("INSERT INTO Acesso (Usuario, Senha, TipoAcesso) VALUES (?, ?, 'TOTAL')", {nome, hash});
    c.Execute("INSERT INTO Cores (CodCor, Cor) VALUES (1, 'BRANCO')");
    t.Confirma();
    c.Fecha();
  } catch (const ErroBanco& e) {
    QFile::remove(caminho);
    return falha(QStringLiteral("Erro %1: %2").arg(e.numero).arg(e.descricao));
  }
  if (nomeGravado) *nomeGravado = nome;
  return true;
}
}  // namespace CriaBancoDados
