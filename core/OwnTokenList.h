// The program's own translation tokens, beyond those that every dictionary
// holds (TokenList.h): X571M_OWN_TOKEN(identifier, English text, Italian text),
// grouped by the windows and features that show them. Included with the macro
// defined, as TokenList.h is. A site's dictionary whose tables lack one of these
// still loads: the token takes its built-in text, the Italian one in the
// language "IT" and the English one in every other.

// What the desktop lacks to show a file or the help.
X571M_OWN_TOKEN(CTW_No_opener_for_file,
                L"This file cannot be opened: there is no desktop opener (xdg-open, of the package xdg-utils).",
                L"Questo file non può essere aperto: manca il programma di apertura del desktop (xdg-open, del pacchetto xdg-utils).")
X571M_OWN_TOKEN(CTW_No_opener_for_help,
                L"The help cannot be shown: there is no desktop opener (xdg-open, of the package xdg-utils).",
                L"La guida non può essere mostrata: manca il programma di apertura del desktop (xdg-open, del pacchetto xdg-utils).")

// The alarm program asked for a test before it exists.
X571M_OWN_TOKEN(CTW_No_alarm_program,
                L"There is no alarm program for this document: \"%1\" creates one.",
                L"Questo documento non ha un programma di allarme: \"%1\" ne crea uno.")

// A change of the plant refused while a transfer on the line outlasts the wait for it.
X571M_OWN_TOKEN(CTW_Line_Busy,
                L"The serial line is busy with a transfer that has not ended: nothing was changed. Please try again in a moment.",
                L"La linea seriale è occupata da un trasferimento non ancora concluso: non è stato cambiato nulla. Riprovare tra qualche istante.")

// Typed values a window, a dialog or a settings sheet refuses, and documents
// that cannot be opened or saved: each message names the field, cell or file
// and says why.
X571M_OWN_TOKEN(CTW_Entry_not_a_value,
                L"%1: \"%2\" is not a value of this parameter.",
                L"%1: \"%2\" non è un valore di questo parametro.")
X571M_OWN_TOKEN(CTW_Entry_out_of_range,
                L"%1: %2 is outside the parameter's range, from %3 to %4.",
                L"%1: %2 è fuori dall'intervallo del parametro, da %3 a %4.")
X571M_OWN_TOKEN(CTW_Entry_nothing_sent,
                L"Nothing was sent.",
                L"Non è stato inviato nulla.")
X571M_OWN_TOKEN(CTW_Entry_nothing_saved,
                L"Nothing was saved.",
                L"Non è stato salvato nulla.")
X571M_OWN_TOKEN(CTW_Entry_nothing_exported,
                L"Nothing was exported.",
                L"Non è stato esportato nulla.")
X571M_OWN_TOKEN(CTW_Export_no_instrument,
                L"Nothing was exported: no instrument was chosen.",
                L"Non è stato esportato nulla: non è stato scelto alcuno strumento.")
X571M_OWN_TOKEN(CTW_Export_no_sub_instrument,
                L"Nothing was exported: no sub-instrument was chosen.",
                L"Non è stato esportato nulla: non è stato scelto alcun sotto-strumento.")
X571M_OWN_TOKEN(CTW_Export_no_quality_of_sub,
                L"Nothing was exported: a sub-instrument keeps no quality data.",
                L"Non è stato esportato nulla: un sotto-strumento non conserva dati di qualità.")
X571M_OWN_TOKEN(CTW_Export_nothing_chosen,
                L"Nothing was exported: choose the raw readings, the quality data or both.",
                L"Non è stato esportato nulla: scegliere le letture grezze, i dati di qualità o entrambi.")
X571M_OWN_TOKEN(CTW_Export_no_target,
                L"Nothing was exported: no file to save was given.",
                L"Non è stato esportato nulla: non è stato indicato il file da salvare.")
X571M_OWN_TOKEN(CTW_Export_target_is_template,
                L"Nothing was exported: the file to save is the template itself.",
                L"Non è stato esportato nulla: il file da salvare è il modello stesso.")
X571M_OWN_TOKEN(CTW_Export_done,
                L"The data were exported to %1.",
                L"I dati sono stati esportati in %1.")
X571M_OWN_TOKEN(CTW_Settings_exported,
                L"The settings were exported to %1.",
                L"Le impostazioni sono state esportate in %1.")
X571M_OWN_TOKEN(CTW_Settings_imported,
                L"The settings were imported from %1.",
                L"Le impostazioni sono state importate da %1.")
X571M_OWN_TOKEN(CTW_Import_cell_refused,
                L"Sheet \"%1\", cell %2: %3",
                L"Foglio \"%1\", cella %2: %3")
X571M_OWN_TOKEN(CTW_Import_nothing_imported,
                L"Nothing was imported.",
                L"Non è stato importato nulla.")
X571M_OWN_TOKEN(CTW_Import_other_layout,
                L"\"%1\" stands where the export wrote \"%2\": the sheet is of another instrument model, or its rows were moved.",
                L"\"%1\" si trova dove l'esportazione ha scritto \"%2\": il foglio è di un altro modello di strumento, oppure le sue righe sono state spostate.")
X571M_OWN_TOKEN(CTW_Settings_export_failed,
                L"The settings were not exported; the error log holds the reason.",
                L"Le impostazioni non sono state esportate; il registro degli errori ne riporta il motivo.")
X571M_OWN_TOKEN(CTW_Settings_import_failed,
                L"The settings were not imported; the error log holds the reason.",
                L"Le impostazioni non sono state importate; il registro degli errori ne riporta il motivo.")
X571M_OWN_TOKEN(CTW_Settings_count_mismatch,
                L"The settings file holds %1 values where the instrument model has %2: the file does not match the model.",
                L"Il file di impostazioni contiene %1 valori dove il modello di strumento ne ha %2: il file non corrisponde al modello.")
X571M_OWN_TOKEN(CTW_DX_Not_integer,
                L"\"%1\" is not a whole number.",
                L"\"%1\" non è un numero intero.")
X571M_OWN_TOKEN(CTW_DX_Integer_range,
                L"\"%1\" is not a whole number from %2 to %3.",
                L"\"%1\" non è un numero intero da %2 a %3.")
X571M_OWN_TOKEN(CTW_DX_Not_number,
                L"\"%1\" is not a number.",
                L"\"%1\" non è un numero.")
X571M_OWN_TOKEN(CTW_DX_Not_delay,
                L"\"%1\" is no delay: type seconds (90) or days and a time (1 2:03:04).",
                L"\"%1\" non è un ritardo: scrivere i secondi (90) oppure i giorni e un orario (1 2:03:04).")
X571M_OWN_TOKEN(CTW_DX_Not_print_interval,
                L"\"%1\" is no print interval: type at least one second (0.0000116 days).",
                L"\"%1\" non è un intervallo di stampa: scrivere almeno un secondo (0,0000116 giorni).")
X571M_OWN_TOKEN(CTW_DX_Print_interval_too_long,
                L"\"%1\" is too long a print interval: type at most %2 days.",
                L"\"%1\" è un intervallo di stampa troppo lungo: scrivere al massimo %2 giorni.")
X571M_OWN_TOKEN(CTW_DX_Not_date,
                L"\"%1\" is not a date and time: type it as %2.",
                L"\"%1\" non è una data con l'ora: scriverla come %2.")
X571M_OWN_TOKEN(CTW_DX_Range_reversed,
                L"The start of the range is later than its end.",
                L"L'inizio dell'intervallo è successivo alla sua fine.")
X571M_OWN_TOKEN(CTW_Doc_open_failed,
                L"The document %1 could not be opened.",
                L"Non è stato possibile aprire il documento %1.")
X571M_OWN_TOKEN(CTW_Doc_save_failed,
                L"The document could not be saved as %1.",
                L"Non è stato possibile salvare il documento come %1.")
X571M_OWN_TOKEN(CTW_Doc_missing,
                L"The file does not exist or cannot be read.",
                L"Il file non esiste o non si può leggere.")
X571M_OWN_TOKEN(CTW_Doc_damaged,
                L"The file is damaged or is not a document of this program (%1).",
                L"Il file è danneggiato o non è un documento di questo programma (%1).")

// Closing a tab from the Window menu, the note while a document closes, a
// print of a window that holds nothing to print, the program's description
// in its About box.
X571M_OWN_TOKEN(CTW_ID_WINDOW_CLOSE,
                L"Close window",
                L"Chiudi finestra")
X571M_OWN_TOKEN(CTW_TBL_ID_WINDOW_CLOSE,
                L"Close the active window",
                L"Chiude la finestra attiva")
X571M_OWN_TOKEN(CTW_Closing_waiting_for_the_transfer,
                L"Closing: waiting for the transfer in progress to end...",
                L"Chiusura: attesa della fine del trasferimento in corso...")
X571M_OWN_TOKEN(CTW_Nothing_to_print,
                L"There is nothing to print in this window.",
                L"In questa finestra non c'è nulla da stampare.")
X571M_OWN_TOKEN(CTW_About_Description,
                L"Monitoring and configuration of cold-room plants, Linux build",
                L"Monitoraggio e configurazione di impianti di celle frigorifere, versione Linux")

// A print that found no print system or whose print command failed, New or
// Open while a document is open, and Add or Remove waiting for the line.
X571M_OWN_TOKEN(CTW_No_print_command,
                L"Nothing was printed: this machine has no print system (no lpr or lp command).",
                L"Non è stato stampato nulla: su questo computer non c'è un sistema di stampa (nessun comando lpr o lp).")
X571M_OWN_TOKEN(CTW_Print_command_failed,
                L"Nothing was printed: the print command %1 failed (%2).",
                L"Non è stato stampato nulla: il comando di stampa %1 non è riuscito (%2).")
X571M_OWN_TOKEN(CTW_One_document_at_a_time,
                L"A document is already open and only one can be open at a time: close it first (File > Close).",
                L"C'è già un documento aperto e se ne può aprire uno solo alla volta: chiuderlo prima (File > Chiudi).")
X571M_OWN_TOKEN(CTW_Waiting_for_the_line,
                L"Waiting for the transfer in progress to end before the change...",
                L"In attesa della fine del trasferimento in corso prima della modifica...")

// Edit Instrument confirmed after the instrument was removed meanwhile (by a script).
X571M_OWN_TOKEN(CTW_Edited_instrument_gone,
                L"Instrument nr. %1 is no longer in the plant: it was removed while its options were being edited. Nothing was changed.",
                L"Lo strumento nr. %1 non è più nell'impianto: è stato rimosso mentre se ne modificavano le opzioni. Non è stato cambiato nulla.")

// Texts of the shell that the operator reads: the question before a modified
// document closes, the names a new instrument starts with, the reasons a file
// is refused when it is read.
X571M_OWN_TOKEN(CTW_Save_changes_to,
                L"Do you want to save changes to %1?",
                L"Salvare le modifiche a %1?")
X571M_OWN_TOKEN(CTW_New_ins_modbus,
                L"New modbus instrument",
                L"Nuovo strumento modbus")
X571M_OWN_TOKEN(CTW_File_empty,
                L"The file is empty.",
                L"Il file è vuoto.")
X571M_OWN_TOKEN(CTW_File_too_large,
                L"The file is larger than %1 MB.",
                L"Il file è più grande di %1 MB.")
X571M_OWN_TOKEN(CTW_File_changed_while_read,
                L"The file changed while it was read.",
                L"Il file è cambiato mentre veniva letto.")
X571M_OWN_TOKEN(CTW_File_not_utf8,
                L"The byte at offset %1 is not UTF-8 text.",
                L"Il byte alla posizione %1 non è testo UTF-8.")
X571M_OWN_TOKEN(CTW_File_holds_nul,
                L"The text holds a NUL character at offset %1.",
                L"Il testo contiene un carattere NUL alla posizione %1.")
X571M_OWN_TOKEN(CTW_Doc_values_unreadable,
                L"its values end early or are not where the document keeps them",
                L"i suoi valori finiscono prima o non sono dove il documento li tiene")
X571M_OWN_TOKEN(CTW_Doc_path_not_utf8,
                L"Its path holds bytes that are not UTF-8 text: rename the folder or the file.",
                L"Il suo percorso contiene byte che non sono testo UTF-8: rinominare la cartella o il file.")
