/* Quenara database upgrade: brings a database made by an older copy of the program up to date
   with what data/schema/schema.sql creates today. Nothing here changes or drops an existing
   column or row.

   The database tool runs it step by step; each statement runs only while the object it creates
   is missing, so it may be run again at any time:
     quenara-db upgrade /caminho/banco.fdb
     quenara-db upgrade servidor:/caminho/banco.fdb --user SYSDBA
                        (asks for the password, or reads it from QUENARA_DB_PASSWORD)
   A DBA may apply it with isql instead (a second run only reports that the objects exist):
     isql-fb -user SYSDBA -password ... -i upgrade.sql servidor:/caminho/banco.fdb
   Apply it while no workstation is using the program.

   Each step begins with a line "-- step: <name>". A SELECT in a step lists what keeps the step
   from being applied: while it lists anything the tool leaves the step out and shows the list
   (isql shows it, and the statements after it fail). */

-- step: historico dos pedidos

-- What happened to each request: a line per insert, delete and change of status, school,
-- grade or shift, written by the trigger in the same transaction as the change, whichever
-- workstation or copy of the program makes it. No foreign key: the history of a deleted
-- request stays.
CREATE TABLE ENCAMINHAMENTO_HISTORICO (
  ID INTEGER NOT NULL,
  CODIGO_ENCAMINHAMENTO INTEGER NOT NULL,
  DATA DATE,
  HORA TIME,
  USUARIO VARCHAR(50),
  OPERACAO VARCHAR(20),
  CAMPO VARCHAR(20),
  VALOR_ANTERIOR VARCHAR(255),
  VALOR_NOVO VARCHAR(255),
  CONSTRAINT PK_ENCAMINHAMENTO_HISTORICO PRIMARY KEY (ID)
);

CREATE INDEX IX_ENCAMINHAMENTO_HISTORICO ON ENCAMINHAMENTO_HISTORICO (CODIGO_ENCAMINHAMENTO);

CREATE SEQUENCE SEQ_ENCAMINHAMENTO_HISTORICO;

SET TERM ^ ;

CREATE TRIGGER TR_ENCAMINHAMENTO_HISTORICO FOR ENCAMINHAMENTO
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  /* A line per field: a change from the old value to the new one; an insert notes its status
     and the fields it fills, a delete its status and the fields it held. In an insert the old
     values read NULL, in a delete the new ones. Who: the row's USUARIO, the user who last
     registered or edited the request. The operation's IIF pads the shorter words to the
     longest, hence the TRIM. */
  IF (NOT UPDATING OR NEW.STATUS IS DISTINCT FROM OLD.STATUS) THEN
    INSERT INTO ENCAMINHAMENTO_HISTORICO (ID, CODIGO_ENCAMINHAMENTO, DATA, HORA, USUARIO, OPERACAO, CAMPO,
                                          VALOR_ANTERIOR, VALOR_NOVO)
    VALUES (NEXT VALUE FOR SEQ_ENCAMINHAMENTO_HISTORICO, COALESCE(NEW.CODIGO, OLD.CODIGO), CURRENT_DATE,
            CURRENT_TIME, IIF(DELETING, OLD.USUARIO, NEW.USUARIO),
            TRIM(IIF(INSERTING, 'INCLUSAO', IIF(UPDATING, 'ALTERACAO', 'EXCLUSAO'))), 'STATUS', OLD.STATUS,
            NEW.STATUS);
  IF (NEW.NOME_ESCOLAS IS DISTINCT FROM OLD.NOME_ESCOLAS
      AND (UPDATING OR TRIM(COALESCE(NEW.NOME_ESCOLAS, OLD.NOME_ESCOLAS)) <> '')) THEN
    INSERT INTO ENCAMINHAMENTO_HISTORICO (ID, CODIGO_ENCAMINHAMENTO, DATA, HORA, USUARIO, OPERACAO, CAMPO,
                                          VALOR_ANTERIOR, VALOR_NOVO)
    VALUES (NEXT VALUE FOR SEQ_ENCAMINHAMENTO_HISTORICO, COALESCE(NEW.CODIGO, OLD.CODIGO), CURRENT_DATE,
            CURRENT_TIME, IIF(DELETING, OLD.USUARIO, NEW.USUARIO),
            TRIM(IIF(INSERTING, 'INCLUSAO', IIF(UPDATING, 'ALTERACAO', 'EXCLUSAO'))), 'ESCOLA', OLD.NOME_ESCOLAS,
            NEW.NOME_ESCOLAS);
  IF (NEW.NOMES_SERIES IS DISTINCT FROM OLD.NOMES_SERIES
      AND (UPDATING OR TRIM(COALESCE(NEW.NOMES_SERIES, OLD.NOMES_SERIES)) <> '')) THEN
    INSERT INTO ENCAMINHAMENTO_HISTORICO (ID, CODIGO_ENCAMINHAMENTO, DATA, HORA, USUARIO, OPERACAO, CAMPO,
                                          VALOR_ANTERIOR, VALOR_NOVO)
    VALUES (NEXT VALUE FOR SEQ_ENCAMINHAMENTO_HISTORICO, COALESCE(NEW.CODIGO, OLD.CODIGO), CURRENT_DATE,
            CURRENT_TIME, IIF(DELETING, OLD.USUARIO, NEW.USUARIO),
            TRIM(IIF(INSERTING, 'INCLUSAO', IIF(UPDATING, 'ALTERACAO', 'EXCLUSAO'))), 'SERIE', OLD.NOMES_SERIES,
            NEW.NOMES_SERIES);
  IF (NEW.NOMES_TURNOS IS DISTINCT FROM OLD.NOMES_TURNOS
      AND (UPDATING OR TRIM(COALESCE(NEW.NOMES_TURNOS, OLD.NOMES_TURNOS)) <> '')) THEN
    INSERT INTO ENCAMINHAMENTO_HISTORICO (ID, CODIGO_ENCAMINHAMENTO, DATA, HORA, USUARIO, OPERACAO, CAMPO,
                                          VALOR_ANTERIOR, VALOR_NOVO)
    VALUES (NEXT VALUE FOR SEQ_ENCAMINHAMENTO_HISTORICO, COALESCE(NEW.CODIGO, OLD.CODIGO), CURRENT_DATE,
            CURRENT_TIME, IIF(DELETING, OLD.USUARIO, NEW.USUARIO),
            TRIM(IIF(INSERTING, 'INCLUSAO', IIF(UPDATING, 'ALTERACAO', 'EXCLUSAO'))), 'TURNO', OLD.NOMES_TURNOS,
            NEW.NOMES_TURNOS);
END^

SET TERM ; ^

COMMIT;

-- step: tentativas de contato

-- The attempts to reach a family about its request, with the deadline for its answer.
CREATE TABLE TENTATIVA_CONTATO (
  CODIGO INTEGER NOT NULL,
  CODIGO_ENCAMINHAMENTO INTEGER NOT NULL,
  DATA DATE,
  HORA TIME,
  USUARIO VARCHAR(50),
  CANAL VARCHAR(20),
  NUMERO VARCHAR(20),
  RESULTADO VARCHAR(20),
  OBS VARCHAR(255),
  PRAZO_RESPOSTA DATE,
  CONSTRAINT PK_TENTATIVA_CONTATO PRIMARY KEY (CODIGO),
  CONSTRAINT FK_TENTATIVA_CONTATO_PEDIDO FOREIGN KEY (CODIGO_ENCAMINHAMENTO)
    REFERENCES ENCAMINHAMENTO (CODIGO) ON DELETE CASCADE
);

CREATE SEQUENCE SEQ_TENTATIVA_CONTATO;

SET TERM ^ ;

CREATE PROCEDURE SP_GEN_TENTATIVA_CONTATO_ID RETURNS (ID INTEGER) AS
BEGIN
  ID = NEXT VALUE FOR SEQ_TENTATIVA_CONTATO;
END^

SET TERM ; ^

COMMIT;

-- step: indices da busca de pedidos duplicados

-- The duplicate check on "Gravar" looks requests up by CPF, NIS and birth date.
CREATE INDEX IX_ENCAMINHAMENTO_CPF ON ENCAMINHAMENTO (CPF);
CREATE INDEX IX_ENCAMINHAMENTO_NIS ON ENCAMINHAMENTO (NIS_ALUNO);
CREATE INDEX IX_ENCAMINHAMENTO_DATA_NASC ON ENCAMINHAMENTO (DATA_NASC);

COMMIT;

-- step: FK_ATENDIMENTO_GERAL_USERPUB

-- A visit never outlives its visitor, whichever workstation deletes or saves. Visits whose
-- visitor is gone keep the constraint out until someone settles them; nothing is deleted here.
SELECT 'Visita ' || g.CODATEND || ' de ' || COALESCE(CAST(g.DATAATEND AS VARCHAR(10)), 'data vazia') ||
       ': o visitante ' || g.IDUSERPUB || ' nao existe em USERPUB' AS VISITA_SEM_VISITANTE
FROM ATENDIMENTO_GERAL g
WHERE g.IDUSERPUB IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM USERPUB u WHERE u.IDUSERPUB = g.IDUSERPUB)
ORDER BY g.CODATEND;

ALTER TABLE ATENDIMENTO_GERAL ADD CONSTRAINT FK_ATENDIMENTO_GERAL_USERPUB
  FOREIGN KEY (IDUSERPUB) REFERENCES USERPUB (IDUSERPUB);

COMMIT;

-- step: senhas protegidas

-- Passwords kept as salted, slow hashes (Argon2id): one per user, written by the program and by
-- `quenara-db protect-passwords` once the database is protected, that is once SENHA_PROTECAO
-- holds its row. USUARIO.SENHA then holds "(protegida)", which no copy of the program can sign
-- in with (its sign-in turns every letter typed into a capital). Until then, nothing here is
-- used and the passwords stay in USUARIO.SENHA.
CREATE TABLE USUARIO_SENHA (
  CODIGO INTEGER NOT NULL,
  HASH_SENHA VARCHAR(128),
  CONSTRAINT PK_USUARIO_SENHA PRIMARY KEY (CODIGO)
);

CREATE TABLE SENHA_PROTECAO (
  ID INTEGER NOT NULL,
  DATA DATE,
  HORA TIME,
  CONSTRAINT PK_SENHA_PROTECAO PRIMARY KEY (ID)
);

-- A user deleted by any copy of the program takes the hash of the password along.
SET TERM ^ ;

CREATE TRIGGER TR_USUARIO_SENHA_EXCLUSAO FOR USUARIO
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
  DELETE FROM USUARIO_SENHA WHERE CODIGO = OLD.CODIGO;
END^

SET TERM ; ^

COMMIT;

-- step: vagas reservadas da fila

-- The seats given from the queue: a vacancy row's seat reserved for a request, then confirmed
-- when the family enrols the child or released with a reason. The seats still free of a
-- vacancy row are its QTD_VAGAS less those reserved or confirmed. No foreign key to VAGAS: a
-- vacancy row deleted keeps the record of the seats it gave.
CREATE TABLE VAGA_RESERVA (
  CODIGO INTEGER NOT NULL,
  VAGA_CODIGO INTEGER NOT NULL,
  CODIGO_ENCAMINHAMENTO INTEGER NOT NULL,
  DATA DATE,
  HORA TIME,
  USUARIO VARCHAR(50),
  SITUACAO VARCHAR(20) NOT NULL,
  PRAZO DATE,
  MOTIVO_ESCOLHA VARCHAR(255),
  MOTIVO_LIBERACAO VARCHAR(255),
  DATA_SITUACAO DATE,
  USUARIO_SITUACAO VARCHAR(50),
  CONSTRAINT PK_VAGA_RESERVA PRIMARY KEY (CODIGO),
  CONSTRAINT FK_VAGA_RESERVA_PEDIDO FOREIGN KEY (CODIGO_ENCAMINHAMENTO)
    REFERENCES ENCAMINHAMENTO (CODIGO) ON DELETE CASCADE,
  CONSTRAINT CK_VAGA_RESERVA_SITUACAO CHECK (SITUACAO IN ('RESERVADA', 'CONFIRMADA', 'LIBERADA'))
);

CREATE INDEX IX_VAGA_RESERVA_VAGA ON VAGA_RESERVA (VAGA_CODIGO);

CREATE SEQUENCE SEQ_VAGA_RESERVA;

CREATE EXCEPTION E_VAGA_ESGOTADA 'Nao ha vaga livre nesta escola, serie e turno';

CREATE EXCEPTION E_PEDIDO_COM_VAGA 'Este pedido ja tem uma vaga reservada ou confirmada';

SET TERM ^ ;

CREATE PROCEDURE SP_GEN_VAGA_RESERVA_ID RETURNS (ID INTEGER) AS
BEGIN
  ID = NEXT VALUE FOR SEQ_VAGA_RESERVA;
END^

CREATE TRIGGER TR_VAGA_RESERVA_SALDO FOR VAGA_RESERVA
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
DECLARE VARIABLE QTD INTEGER;
DECLARE VARIABLE DADAS INTEGER;
BEGIN
  IF (NEW.CODIGO IS NULL) THEN
    NEW.CODIGO = NEXT VALUE FOR SEQ_VAGA_RESERVA;
  /* A seat taken (a new reservation, or one taken again) is checked against the vacancy row,
     which is locked first: whoever reserves a seat of the same row, from any workstation, copy
     of the program or isql, waits here until this transaction ends and then counts this seat
     too. The request is locked the same way, so that it never holds two seats. */
  IF (NEW.SITUACAO <> 'LIBERADA'
      AND (INSERTING OR OLD.SITUACAO = 'LIBERADA' OR NEW.VAGA_CODIGO IS DISTINCT FROM OLD.VAGA_CODIGO
           OR NEW.CODIGO_ENCAMINHAMENTO IS DISTINCT FROM OLD.CODIGO_ENCAMINHAMENTO)) THEN
  BEGIN
    QTD = NULL;
    SELECT QTD_VAGAS FROM VAGAS WHERE VAGA_CODIGO = NEW.VAGA_CODIGO WITH LOCK INTO QTD;
    SELECT COUNT(*) FROM VAGA_RESERVA WHERE VAGA_CODIGO = NEW.VAGA_CODIGO
      AND SITUACAO IN ('RESERVADA', 'CONFIRMADA') AND CODIGO <> NEW.CODIGO INTO DADAS;
    IF (DADAS >= COALESCE(QTD, 0)) THEN
      EXCEPTION E_VAGA_ESGOTADA;
    SELECT CODIGO FROM ENCAMINHAMENTO WHERE CODIGO = NEW.CODIGO_ENCAMINHAMENTO WITH LOCK INTO DADAS;
    IF (EXISTS (SELECT 1 FROM VAGA_RESERVA WHERE CODIGO_ENCAMINHAMENTO = NEW.CODIGO_ENCAMINHAMENTO
                AND SITUACAO IN ('RESERVADA', 'CONFIRMADA') AND CODIGO <> NEW.CODIGO)) THEN
      EXCEPTION E_PEDIDO_COM_VAGA;
  END
END^

SET TERM ; ^

COMMIT;
