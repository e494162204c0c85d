<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutAction</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Open product information dialog</source>
        <translation>Produktinformationen öffnen</translation>
    </message>
    <message>
        <source>Ondrix</source>
        <translation>Ondrix</translation>
    </message>
</context>
<context>
    <name>AboutWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>Version: %1&lt;br/&gt;</source>
        <translation>Version: %1&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>Datum: %1</translation>
    </message>
</context>
<context>
    <name>AbstractImageListView</name>
    <message>
        <source>Reverse sequence</source>
        <translation>Reihenfolge umkehren</translation>
    </message>
    <message>
        <source>Trim sequence</source>
        <translation>Folge kürzen</translation>
    </message>
    <message>
        <source>Extend sequence</source>
        <translation>Folge verlängern</translation>
    </message>
    <message>
        <source>Enable selected images</source>
        <translation>Ausgewählte Bilder aktivieren</translation>
    </message>
    <message>
        <source>Enable all images</source>
        <translation>Alle Bilder aktivieren</translation>
    </message>
    <message>
        <source>Disable selected images</source>
        <translation>Ausgewählte Bilder deaktivieren</translation>
    </message>
    <message>
        <source>Disable all images</source>
        <translation>Alle Bilder deaktivieren</translation>
    </message>
    <message>
        <source>Delete selected images</source>
        <translation>Ausgewählte Bilder löschen</translation>
    </message>
    <message>
        <source>Delete all images</source>
        <translation>Alle Bilder löschen</translation>
    </message>
    <message>
        <source>Disable odd images</source>
        <translation>Ungerade Bilder deaktivieren</translation>
    </message>
    <message>
        <source>Disable even images</source>
        <translation>Gerade Bilder deaktivieren</translation>
    </message>
</context>
<context>
    <name>AbstractImagesAction</name>
    <message>
        <source>Images (*.jpg *.jpeg *.png *.tif)</source>
        <translation>Bilder (*.jpg *.jpeg *.png *.tif)</translation>
    </message>
    <message>
        <source>Load in reverse order</source>
        <translation>In umgekehrter Reihenfolge laden</translation>
    </message>
    <message>
        <source>Select images</source>
        <translation>Bilder auswählen</translation>
    </message>
</context>
<context>
    <name>AddImagesAction</name>
    <message>
        <source>Add images...</source>
        <translation>Bilder hinzufügen...</translation>
    </message>
    <message>
        <source>Add images to the existing sequence</source>
        <translation>Bilder zur vorhandenen Folge hinzufügen</translation>
    </message>
</context>
<context>
    <name>AdvancedWaitingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>Schaltfläche</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>AnaglyphImagePreviewWidget</name>
    <message>
        <source>Color Anaglyph</source>
        <translation>Farbanaglyphe</translation>
    </message>
    <message>
        <source>Grayscale Anaglyph</source>
        <translation>Graustufen-Anaglyphe</translation>
    </message>
    <message>
        <source>Overlapped Images</source>
        <translation>Überlagerte Bilder</translation>
    </message>
</context>
<context>
    <name>BandingsToolPlugin</name>
    <message>
        <source>Bandings Tool</source>
        <translation>Streifenwerkzeug</translation>
    </message>
    <message>
        <source>Bandings Tool requirements</source>
        <translation>Voraussetzungen des Streifenwerkzeugs</translation>
    </message>
</context>
<context>
    <name>BandingsToolValidator</name>
    <message>
        <source>Optical pitch is mandatory.</source>
        <translation>Optischer Pitch ist erforderlich.</translation>
    </message>
    <message>
        <source>Optical pitch is not a number.</source>
        <translation>Optischer Pitch ist keine Zahl.</translation>
    </message>
    <message>
        <source>Optical pitch must be between 1 and 1000.</source>
        <translation>Optischer Pitch muss zwischen 1 und 1000 liegen.</translation>
    </message>
    <message>
        <source>Horizontal resolution is mandatory.</source>
        <translation>Horizontale Druckauflösung ist erforderlich.</translation>
    </message>
    <message>
        <source>Horizontal resolution is not a number.</source>
        <translation>Horizontale Druckauflösung ist keine Zahl.</translation>
    </message>
    <message>
        <source>Horizontal resolution must be between 10 and 10353.</source>
        <translation>Horizontale Druckauflösung muss zwischen 10 und 10353 liegen.</translation>
    </message>
    <message>
        <source>Width is mandatory.</source>
        <translation>Breite ist erforderlich.</translation>
    </message>
    <message>
        <source>Width is not a number.</source>
        <translation>Breite ist keine Zahl.</translation>
    </message>
    <message>
        <source>Width must be between %1 and 100.</source>
        <translation>Breite muss zwischen %1 und 100 liegen.</translation>
    </message>
</context>
<context>
    <name>CliMain</name>
    <message>
        <source>Cannot write the log file %1.</source>
        <translation>Die Protokolldatei %1 kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>CliOptions</name>
    <message>
        <source>Unknown progress mode &apos;%1&apos;: use json or text.</source>
        <translation>Unbekannte Fortschrittsart &apos;%1&apos;: json oder text verwenden.</translation>
    </message>
    <message>
        <source>--log needs a file name.</source>
        <translation>--log braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>--settings needs a file name.</source>
        <translation>--settings braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>No command given; see ondrix-cli --help.</source>
        <translation>Kein Befehl angegeben; siehe ondrix-cli --help.</translation>
    </message>
    <message>
        <source>Unknown command &apos;%1&apos;; see ondrix-cli --help.</source>
        <translation>Unbekannter Befehl &apos;%1&apos;; siehe ondrix-cli --help.</translation>
    </message>
    <message>
        <source>No project file given.</source>
        <translation>Keine Projektdatei angegeben.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>This command needs an output file: -o FILE.</source>
        <translation>Dieser Befehl braucht eine Ausgabedatei: -o DATEI.</translation>
    </message>
    <message>
        <source>check writes no file: -o is not used.</source>
        <translation>check schreibt keine Datei: -o wird nicht verwendet.</translation>
    </message>
    <message>
        <source>-o needs a file name.</source>
        <translation>-o braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>--%1 is an option of views only.</source>
        <translation>--%1 ist nur eine Option von views.</translation>
    </message>
    <message>
        <source>Usage: ondrix-cli COMMAND PROJECT.ondrix [options]
       ondrix-cli views (--left L --right R | --picture P --depth D --parallax PX) -o FILE [options]
Runs one of Ondrix&apos;s jobs on a project file (views: on pictures), with the program&apos;s checks and settings, without a window.

Commands:
  interlace  PROJECT [-o FILE.png]    the print (PROJECT.png beside the project without -o)
  pitch-test PROJECT -o FILE.png      the project&apos;s pitch-test print
  screenshot PROJECT -o FILE.(png|jpg|tif)
                                      the simulation&apos;s screenshot
  video      PROJECT -o FILE.webm | DIR/NAME_[###].(png|jpg|tif)
                                      the simulation&apos;s video; the extension chooses WebM or a
                                      numbered picture sequence
  check      PROJECT                  the Interlace command&apos;s checks: prints their messages
  views      --left L --right R -o DIR/NAME_[###].(png|jpg)
                                      a sequence of views from a stereo pair: the left picture
                                      is the first view, the right one the last
  views      --picture P --depth D --parallax PX -o DIR/NAME_[###].(png|jpg)
                                      a sequence of views from a picture and its depth map
                                      (white is near), the picture in the middle

Options:
  -o, --output FILE    the file to write
  --progress=MODE      json: one JSON object a line on stderr ({&quot;phase&quot;, &quot;percent&quot;, &quot;message&quot;});
                       text: one line redrawn in place (the default on a terminal)
  -q, --quiet          print nothing but errors
  --log FILE           write the log to FILE (otherwise its warnings go to stderr)
  --settings FILE      read these settings instead of the program&apos;s own
  -h, --help           show this text
  -v, --version        show the version

Options of views:
  --count N            the number of views, 2 to 64 (default 12)
  --beyond F           a pair&apos;s views go F of its baseline beyond each end, 0 to 0.5 (default 0)
  --scale-right        scale a right picture of another size to the left one&apos;s
  --no-align           refuse a pair that is not aligned instead of aligning it
  --parallax PX        the largest parallax, in pixels of the picture, between the first and the
                       last view, for white
  --still V            the grey level that stays still, 0 to 1 (default 0)
  --format png|jpg     PNG or JPEG at quality 95 (default: the suffix of -o, else PNG)

Exit status: 0 done; 1 the job failed (nothing written); 2 the project, the command or its
checks were refused (nothing written); 130 cancelled by SIGINT or SIGTERM (nothing written).
</source>
        <translation>Aufruf: ondrix-cli BEFEHL PROJEKT.ondrix [Optionen]
       ondrix-cli views (--left L --right R | --picture P --depth D --parallax PX) -o DATEI [Optionen]
Führt einen Auftrag von Ondrix an einer Projektdatei aus (views: an Bildern), mit den Prüfungen und Einstellungen des Programms, ohne Fenster.

Befehle:
  interlace  PROJEKT [-o DATEI.png]   der Druck (ohne -o PROJEKT.png neben dem Projekt)
  pitch-test PROJEKT -o DATEI.png     der Pitch-Test-Druck des Projekts
  screenshot PROJEKT -o DATEI.(png|jpg|tif)
                                      das Bildschirmfoto der Simulation
  video      PROJEKT -o DATEI.webm | ORDNER/NAME_[###].(png|jpg|tif)
                                      das Video der Simulation; die Endung wählt WebM oder eine
                                      nummerierte Bildfolge
  check      PROJEKT                  die Prüfungen des Befehls Verschachteln: gibt ihre Meldungen aus
  views      --left L --right R -o ORDNER/NAME_[###].(png|jpg)
                                      eine Folge von Ansichten aus einem Stereopaar: das linke Bild
                                      ist die erste Ansicht, das rechte die letzte
  views      --picture P --depth D --parallax PX -o ORDNER/NAME_[###].(png|jpg)
                                      eine Folge von Ansichten aus einem Bild und seiner Tiefenkarte
                                      (Weiß ist nah), das Bild in der Mitte

Optionen:
  -o, --output DATEI   die zu schreibende Datei
  --progress=MODUS     json: ein JSON-Objekt je Zeile auf stderr ({&quot;phase&quot;, &quot;percent&quot;, &quot;message&quot;});
                       text: eine Zeile, die an Ort und Stelle neu gezeichnet wird (Vorgabe im Terminal)
  -q, --quiet          nur Fehler ausgeben
  --log DATEI          das Protokoll in DATEI schreiben (sonst gehen seine Warnungen nach stderr)
  --settings DATEI     diese Einstellungen statt der eigenen des Programms lesen
  -h, --help           diesen Text zeigen
  -v, --version        die Version zeigen

Optionen von views:
  --count N            die Zahl der Ansichten, 2 bis 64 (Vorgabe 12)
  --beyond F           die Ansichten eines Paars reichen F seiner Basis über jedes Ende hinaus, 0 bis 0,5 (Vorgabe 0)
  --scale-right        ein rechtes Bild anderer Größe auf die des linken skalieren
  --no-align           ein nicht ausgerichtetes Paar ablehnen, statt es auszurichten
  --parallax PX        die größte Parallaxe, in Pixeln des Bildes, zwischen der ersten und der
                       letzten Ansicht, für Weiß
  --still V            die Graustufe, die still steht, 0 bis 1 (Vorgabe 0)
  --format png|jpg     PNG oder JPEG mit Qualität 95 (Vorgabe: die Endung von -o, sonst PNG)

Rückgabewert: 0 fertig; 1 der Auftrag ist fehlgeschlagen (nichts geschrieben); 2 Projekt, Befehl oder
Prüfungen wurden abgelehnt (nichts geschrieben); 130 durch SIGINT oder SIGTERM abgebrochen (nichts geschrieben).
</translation>
    </message>
</context>
<context>
    <name>CliRun</name>
    <message>
        <source>Cannot copy the settings file %1.</source>
        <translation>Die Einstellungsdatei %1 kann nicht kopiert werden.</translation>
    </message>
    <message>
        <source>Cannot read the settings file %1.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot read the project file %1.</source>
        <translation>Die Projektdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Error loading project %1.</source>
        <translation>Fehler beim Laden des Projekts %1.</translation>
    </message>
    <message>
        <source>Interlacing failed.</source>
        <translation>Die Verschachtelung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The pitch test could not be written to %1.</source>
        <translation>Der Pitch-Test konnte nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>A screenshot is written as .png, .jpg or .tif, not %1.</source>
        <translation>Ein Bildschirmfoto wird als .png, .jpg oder .tif geschrieben, nicht als %1.</translation>
    </message>
    <message>
        <source>The screenshot could not be made.</source>
        <translation>Das Bildschirmfoto konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>A video is written as .webm or as a numbered .png, .jpg or .tif sequence, not %1.</source>
        <translation>Ein Video wird als .webm oder als nummerierte .png-, .jpg- oder .tif-Bildfolge geschrieben, nicht als %1.</translation>
    </message>
    <message>
        <source>The video could not be made.</source>
        <translation>Das Video konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Views are written as .png or .jpg, not %1.</source>
        <translation>Ansichten werden als .png oder .jpg geschrieben, nicht als %1.</translation>
    </message>
    <message>
        <source>%1 does not end in the suffix of --format %2.</source>
        <translation>%1 endet nicht auf die Endung von --format %2.</translation>
    </message>
    <message>
        <source>Give --scale-right to scale the right picture to the left one&apos;s size.</source>
        <translation>Geben Sie --scale-right an, um das rechte Bild auf die Größe des linken zu skalieren.</translation>
    </message>
    <message>
        <source>The views could not be made.</source>
        <translation>Die Ansichten konnten nicht erzeugt werden.</translation>
    </message>
</context>
<context>
    <name>ColorBox</name>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
</context>
<context>
    <name>CompositeImageListViewWidget</name>
    <message>
        <source>Other...</source>
        <translation>Weitere...</translation>
    </message>
</context>
<context>
    <name>CompositeImagePreviewWidget</name>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>Bild einpassen</translation>
    </message>
    <message>
        <source>Maximize Image</source>
        <translation>Bild maximieren</translation>
    </message>
    <message>
        <source>Anaglyph</source>
        <translation>Anaglyphe</translation>
    </message>
    <message>
        <source>Single Image</source>
        <translation>Einzelbild</translation>
    </message>
</context>
<context>
    <name>CreateInterlacedImageAction</name>
    <message>
        <source>Interlace...</source>
        <translation>Verschachteln...</translation>
    </message>
    <message>
        <source>Interlace</source>
        <translation>Verschachteln</translation>
    </message>
    <message>
        <source>Image (*.png)</source>
        <translation>Bild (*.png)</translation>
    </message>
    <message>
        <source>Save interlaced image</source>
        <translation>Verschachteltes Bild speichern</translation>
    </message>
    <message>
        <source>Interlacing</source>
        <translation>Verschachtelung</translation>
    </message>
    <message>
        <source>Interlacing failed.</source>
        <translation>Die Verschachtelung ist fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>CyclesRenderer</name>
    <message>
        <source>Rendering</source>
        <translation>Rendern</translation>
    </message>
    <message>
        <source>An image of %1 x %2 pixels is too large to render.</source>
        <translation>Ein Bild von %1 x %2 Pixeln ist zu groß zum Rendern.</translation>
    </message>
    <message>
        <source>Not enough memory for an image of %1 x %2 pixels.</source>
        <translation>Nicht genug Speicher für ein Bild von %1 x %2 Pixeln.</translation>
    </message>
    <message>
        <source>Rendering image</source>
        <translation>Bild wird gerendert</translation>
    </message>
</context>
<context>
    <name>DefaultImageFilter</name>
    <message>
        <source>Preview requirements</source>
        <translation>Voraussetzungen der Vorschau</translation>
    </message>
    <message>
        <source>The page is too large or too narrow to draw in the preview.</source>
        <translation>Die Seite ist zu groß oder zu schmal, um sie in der Vorschau zu zeichnen.</translation>
    </message>
    <message>
        <source>The margins leave no room to draw the image in the preview.</source>
        <translation>Die Ränder lassen keinen Platz, um das Bild in der Vorschau zu zeichnen.</translation>
    </message>
</context>
<context>
    <name>DefaultImageFilterValidator</name>
    <message>
        <source>Width is mandatory.</source>
        <translation>Breite ist erforderlich.</translation>
    </message>
    <message>
        <source>Width is not a number.</source>
        <translation>Breite ist keine Zahl.</translation>
    </message>
    <message>
        <source>Width must be between %1 and 100.</source>
        <translation>Breite muss zwischen %1 und 100 liegen.</translation>
    </message>
    <message>
        <source>Height is mandatory.</source>
        <translation>Höhe ist erforderlich.</translation>
    </message>
    <message>
        <source>Height is not a number.</source>
        <translation>Höhe ist keine Zahl.</translation>
    </message>
    <message>
        <source>Height must be between %1 and 100.</source>
        <translation>Höhe muss zwischen %1 und 100 liegen.</translation>
    </message>
</context>
<context>
    <name>DepthOfFieldCalculatorWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Optical Pitch</source>
        <translation>Optischer Pitch</translation>
    </message>
    <message>
        <source>LPI</source>
        <translation>LPI</translation>
    </message>
    <message>
        <source>Horizontal Resolution</source>
        <translation>Horizontale Druckauflösung</translation>
    </message>
    <message>
        <source>PPI</source>
        <translation>PPI</translation>
    </message>
    <message>
        <source>Angle of View</source>
        <translation>Betrachtungswinkel</translation>
    </message>
    <message>
        <source>° </source>
        <translation>° </translation>
    </message>
    <message>
        <source>Depth of Field</source>
        <translation>Tiefenschärfe</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Berechnen</translation>
    </message>
</context>
<context>
    <name>DepthToolPlugin</name>
    <message>
        <source>Depth Tool</source>
        <translation>Tiefenwerkzeug</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>3D Ruler</source>
        <translation>3D-Lineal</translation>
    </message>
    <message>
        <source>Depth Tool requirements</source>
        <translation>Voraussetzungen des Tiefenwerkzeugs</translation>
    </message>
</context>
<context>
    <name>DepthToolValidator</name>
    <message>
        <source>Interlacing distance is mandatory.</source>
        <translation>Verschachtelungsabstand ist erforderlich.</translation>
    </message>
    <message>
        <source>Interlacing distance is not a number.</source>
        <translation>Verschachtelungsabstand ist keine Zahl.</translation>
    </message>
    <message>
        <source>Interlacing distance must be between 5 and 200.</source>
        <translation>Verschachtelungsabstand muss zwischen 5 und 200 liegen.</translation>
    </message>
    <message>
        <source>Angle of view is mandatory.</source>
        <translation>Betrachtungswinkel ist erforderlich.</translation>
    </message>
    <message>
        <source>Angle of view is not a number.</source>
        <translation>Betrachtungswinkel ist keine Zahl.</translation>
    </message>
    <message>
        <source>Angle of view must be between 10 and 70.</source>
        <translation>Betrachtungswinkel muss zwischen 10 und 70 liegen.</translation>
    </message>
    <message>
        <source>Optical pitch is mandatory.</source>
        <translation>Optischer Pitch ist erforderlich.</translation>
    </message>
    <message>
        <source>Optical pitch is not a number.</source>
        <translation>Optischer Pitch ist keine Zahl.</translation>
    </message>
    <message>
        <source>Optical pitch must be between 1 and 1000.</source>
        <translation>Optischer Pitch muss zwischen 1 und 1000 liegen.</translation>
    </message>
    <message>
        <source>Horizontal resolution is mandatory.</source>
        <translation>Horizontale Druckauflösung ist erforderlich.</translation>
    </message>
    <message>
        <source>Horizontal resolution is not a number.</source>
        <translation>Horizontale Druckauflösung ist keine Zahl.</translation>
    </message>
    <message>
        <source>Horizontal resolution must be between 10 and 10353.</source>
        <translation>Horizontale Druckauflösung muss zwischen 10 und 10353 liegen.</translation>
    </message>
    <message>
        <source>Width is mandatory.</source>
        <translation>Breite ist erforderlich.</translation>
    </message>
    <message>
        <source>Width is not a number.</source>
        <translation>Breite ist keine Zahl.</translation>
    </message>
    <message>
        <source>Width must be between %1 and 100.</source>
        <translation>Breite muss zwischen %1 und 100 liegen.</translation>
    </message>
    <message>
        <source>Height is mandatory.</source>
        <translation>Höhe ist erforderlich.</translation>
    </message>
    <message>
        <source>Height is not a number.</source>
        <translation>Höhe ist keine Zahl.</translation>
    </message>
    <message>
        <source>Height must be between %1 and 100.</source>
        <translation>Höhe muss zwischen %1 und 100 liegen.</translation>
    </message>
    <message>
        <source>Minimum 2 images required.</source>
        <translation>Mindestens 2 Bilder erforderlich.</translation>
    </message>
    <message>
        <source>Minimum 2 enabled images required.</source>
        <translation>Mindestens 2 aktivierte Bilder erforderlich.</translation>
    </message>
</context>
<context>
    <name>FileUtils</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>There is not enough free space on the disk.</source>
        <translation>Auf dem Datenträger ist nicht genug Platz frei.</translation>
    </message>
</context>
<context>
    <name>ImageDenoiser</name>
    <message>
        <source>Denoising</source>
        <translation>Entrauschen</translation>
    </message>
    <message>
        <source>There is no image to denoise.</source>
        <translation>Es gibt kein Bild zum Entrauschen.</translation>
    </message>
    <message>
        <source>Not enough memory to denoise the image.</source>
        <translation>Nicht genug Speicher zum Entrauschen des Bildes.</translation>
    </message>
    <message>
        <source>Denoising image</source>
        <translation>Bild wird entrauscht</translation>
    </message>
    <message>
        <source>The image could not be denoised.</source>
        <translation>Das Bild konnte nicht entrauscht werden.</translation>
    </message>
</context>
<context>
    <name>ImageVideoEncoder</name>
    <message>
        <source>Pictures of type &quot;%1&quot; cannot be written.</source>
        <translation>Bilder vom Typ „%1“ können nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Writing pictures</source>
        <translation>Bilder werden geschrieben</translation>
    </message>
    <message>
        <source>There is no picture to write to %1.</source>
        <translation>Es gibt kein Bild, das nach %1 geschrieben werden könnte.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) written</source>
        <translation>
            <numerusform>%n Bild geschrieben</numerusform>
            <numerusform>%n Bilder geschrieben</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InterlacerWorker</name>
    <message>
        <source>Interrupted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Interlacing failed: %1</source>
        <translation>Verschachtelung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Initialization</source>
        <translation>Initialisierung</translation>
    </message>
    <message>
        <source>No images to interlace</source>
        <translation>Keine Bilder zum Verschachteln</translation>
    </message>
    <message>
        <source>Image height cannot exceed %1 pixels.</source>
        <translation>Die Bildhöhe darf %1 Pixel nicht überschreiten.</translation>
    </message>
    <message>
        <source>Image width cannot exceed %1 pixels.</source>
        <translation>Die Bildbreite darf %1 Pixel nicht überschreiten.</translation>
    </message>
    <message>
        <source>The print has no pixels</source>
        <translation>Der Druck hat keine Pixel</translation>
    </message>
    <message>
        <source>Error reading image &quot;%1&quot;</source>
        <translation>Fehler beim Lesen des Bildes „%1“</translation>
    </message>
    <message>
        <source>Scaling image</source>
        <translation>Bild wird skaliert</translation>
    </message>
    <message>
        <source>Writing image to disk</source>
        <translation>Bild wird auf den Datenträger geschrieben</translation>
    </message>
    <message>
        <source>Error writing image to disk</source>
        <translation>Fehler beim Schreiben des Bildes auf den Datenträger</translation>
    </message>
    <message>
        <source>Process completed</source>
        <translation>Vorgang abgeschlossen</translation>
    </message>
    <message>
        <source>Invalid optical pitch.</source>
        <translation>Ungültiger optischer Pitch.</translation>
    </message>
    <message>
        <source>Invalid resolution.</source>
        <translation>Ungültige Auflösung.</translation>
    </message>
</context>
<context>
    <name>LicenseAction</name>
    <message>
        <source>Licence Agreement</source>
        <translation>Lizenzvereinbarung</translation>
    </message>
    <message>
        <source>Open Product Licence Agreement dialog</source>
        <translation>Lizenzvereinbarung des Produkts öffnen</translation>
    </message>
    <message>
        <source>Ondrix</source>
        <translation>Ondrix</translation>
    </message>
</context>
<context>
    <name>LoadImagesAction</name>
    <message>
        <source>Load images...</source>
        <translation>Bilder laden...</translation>
    </message>
    <message>
        <source>Load images to be interlaced</source>
        <translation>Zu verschachtelnde Bilder laden</translation>
    </message>
</context>
<context>
    <name>LoadInterlacedImageAction</name>
    <message>
        <source>Load interlaced image...</source>
        <translation>Verschachteltes Bild laden...</translation>
    </message>
    <message>
        <source>Load interlaced image</source>
        <translation>Verschachteltes Bild laden</translation>
    </message>
    <message>
        <source>Image (*.png)</source>
        <translation>Bild (*.png)</translation>
    </message>
</context>
<context>
    <name>MarginsPlugin</name>
    <message>
        <source>Margins Plugin requirements</source>
        <translation>Voraussetzungen der Randanzeige</translation>
    </message>
</context>
<context>
    <name>OndrixMain</name>
    <message>
        <source>Critical Error</source>
        <translation>Kritischer Fehler</translation>
    </message>
    <message>
        <source>Cannot create application user directory!</source>
        <translation>Der Benutzerordner des Programms kann nicht angelegt werden!</translation>
    </message>
</context>
<context>
    <name>OndrixWindow</name>
    <message>
        <source>&amp;New Project</source>
        <translation>&amp;Neues Projekt</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Create a new document</source>
        <translation>Ein neues Dokument anlegen</translation>
    </message>
    <message>
        <source>&amp;Open Project...</source>
        <translation>Projekt ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Recent Projects</source>
        <translation>Zuletzt geöffnete Projekte</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Ondrix Project (*.ondrix)</source>
        <translation>Ondrix-Projekt (*.ondrix)</translation>
    </message>
    <message>
        <source>Load Project</source>
        <translation>Projekt laden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Project file not found!</source>
        <translation>Projektdatei nicht gefunden!</translation>
    </message>
    <message>
        <source>Error loading project!</source>
        <translation>Fehler beim Laden des Projekts!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The project has not been saved. Are you sure you want to exit?</source>
        <translation>Das Projekt wurde nicht gespeichert. Möchten Sie das Programm wirklich beenden?</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>The current project has unsaved changes.</source>
        <translation>Das aktuelle Projekt hat ungespeicherte Änderungen.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>A job is still running. Do you want to cancel it and exit?</source>
        <translation>Ein Auftrag läuft noch. Wollen Sie ihn abbrechen und beenden?</translation>
    </message>
    <message>
        <source>Recover Project</source>
        <translation>Projekt wiederherstellen</translation>
    </message>
    <message>
        <source>Ondrix did not close properly. Recover the unsaved project from %1?</source>
        <translation>Ondrix wurde nicht ordnungsgemäß beendet. Das ungespeicherte Projekt von %1 wiederherstellen?</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>The unsaved project cannot be recovered.</source>
        <translation>Das ungespeicherte Projekt kann nicht wiederhergestellt werden.</translation>
    </message>
</context>
<context>
    <name>OptionsAction</name>
    <message>
        <source>Options...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Open options dialog</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>OptionsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Temp directory</source>
        <translation>Temporärer Ordner</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Neustart erforderlich</translation>
    </message>
    <message>
        <source>Interlacer</source>
        <translation>Verschachtelung</translation>
    </message>
    <message>
        <source>Interlacer to keep original image height</source>
        <translation>Ursprüngliche Bildhöhe beim Verschachteln beibehalten</translation>
    </message>
    <message>
        <source>Automatically load interlaced image</source>
        <translation>Verschachteltes Bild automatisch laden</translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>Samples on screen</source>
        <translation>Samples am Bildschirm</translation>
    </message>
    <message>
        <source>Samples on file</source>
        <translation>Samples in der Datei</translation>
    </message>
    <message>
        <source>Frames per degree</source>
        <translation>Einzelbilder pro Grad</translation>
    </message>
    <message>
        <source>Use denoiser</source>
        <translation>Entrauschen verwenden</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Depth tool max parallax</source>
        <translation>Max. Parallaxe des Tiefenwerkzeugs</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Select temp directory</source>
        <translation>Temporären Ordner auswählen</translation>
    </message>
    <message>
        <source>No temporary folder can be made in
%1
Please choose another folder.</source>
        <translation>In
%1
kann kein temporärer Ordner angelegt werden.
Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
</context>
<context>
    <name>PictureFiles</name>
    <message>
        <source>These pictures cannot be read:</source>
        <translation>Diese Bilder können nicht gelesen werden:</translation>
    </message>
    <message>
        <source>These pictures are missing or cannot be read:</source>
        <translation>Diese Bilder fehlen oder können nicht gelesen werden:</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weiteres</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PitchTestAction</name>
    <message>
        <source>Pitch test...</source>
        <translation>Pitch-Test...</translation>
    </message>
    <message>
        <source>Open Pitch Test dialog</source>
        <translation>Pitch-Test öffnen</translation>
    </message>
    <message>
        <source>Pitch Test</source>
        <translation>Pitch-Test</translation>
    </message>
    <message>
        <source>Image (*.png)</source>
        <translation>Bild (*.png)</translation>
    </message>
    <message>
        <source>Select pitch test file name</source>
        <translation>Dateinamen für den Pitch-Test auswählen</translation>
    </message>
    <message>
        <source>Generating Pitch Test</source>
        <translation>Pitch-Test wird erzeugt</translation>
    </message>
    <message>
        <source>The pitch test could not be written to %1.</source>
        <translation>Der Pitch-Test konnte nicht nach %1 geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>PitchTestWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Start Pitch</source>
        <translation>Anfangs-Pitch</translation>
    </message>
    <message>
        <source>LPI</source>
        <translation>LPI</translation>
    </message>
    <message>
        <source>End Pitch</source>
        <translation>End-Pitch</translation>
    </message>
    <message>
        <source>Horizontal Resolution</source>
        <translation>Horizontale Druckauflösung</translation>
    </message>
    <message>
        <source>PPI</source>
        <translation>PPI</translation>
    </message>
    <message>
        <source>Vertical Resolution</source>
        <translation>Vertikale Druckauflösung</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Erzeugen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Black and White</source>
        <translation>Schwarzweiß</translation>
    </message>
</context>
<context>
    <name>PitchTestWorker</name>
    <message>
        <source>Initialization</source>
        <translation>Initialisierung</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Writing image to disk</source>
        <translation>Bild wird auf den Datenträger geschrieben</translation>
    </message>
    <message>
        <source>Error writing image to disk</source>
        <translation>Fehler beim Schreiben des Bildes auf den Datenträger</translation>
    </message>
    <message>
        <source>Process completed</source>
        <translation>Vorgang abgeschlossen</translation>
    </message>
    <message>
        <source>Error generating pitch test: %1</source>
        <translation>Fehler beim Erzeugen des Pitch-Tests: %1</translation>
    </message>
    <message>
        <source>Invalid optical pitch.</source>
        <translation>Ungültiger optischer Pitch.</translation>
    </message>
    <message>
        <source>Invalid resolution.</source>
        <translation>Ungültige Auflösung.</translation>
    </message>
</context>
<context>
    <name>PrintMenuBar</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Image sequence...</source>
        <translation>Bildfolge...</translation>
    </message>
    <message>
        <source>Optical pitch</source>
        <translation>Optischer Pitch</translation>
    </message>
    <message>
        <source>LPI</source>
        <translation>LPI</translation>
    </message>
    <message>
        <source>Horiz. resolution</source>
        <translation>Horiz. Auflösung</translation>
    </message>
    <message>
        <source>PPI</source>
        <translation>PPI</translation>
    </message>
    <message>
        <source>Vert. resolution</source>
        <translation>Vert. Auflösung</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Registration marks</source>
        <translation>Passermarken</translation>
    </message>
    <message>
        <source>Margins position</source>
        <translation>Lage der Ränder</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Beschneiden</translation>
    </message>
    <message>
        <source>Margin left/right</source>
        <translation>Rand links/rechts</translation>
    </message>
    <message>
        <source>Margin top/bottom</source>
        <translation>Rand oben/unten</translation>
    </message>
    <message>
        <source>Advanced options</source>
        <translation>Erweiterte Optionen</translation>
    </message>
    <message>
        <source>Transition speed</source>
        <translation>Übergangstempo</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>Side images to blend</source>
        <translation>Überblendete Zwischenbilder</translation>
    </message>
    <message>
        <source>Interlace</source>
        <translation>Verschachteln</translation>
    </message>
</context>
<context>
    <name>QAction</name>
    <message>
        <source>Depth of field...</source>
        <translation>Tiefenschärfe...</translation>
    </message>
    <message>
        <source>Open Depth of Field dialog</source>
        <translation>Tiefenschärfe-Rechner öffnen</translation>
    </message>
    <message>
        <source>Lenticular Depth of Field</source>
        <translation>Tiefenschärfe des Linsenrasters</translation>
    </message>
    <message>
        <source>Stereo base...</source>
        <translation>Stereobasis...</translation>
    </message>
    <message>
        <source>Open Stereo Base calculator</source>
        <translation>Stereobasis-Rechner öffnen</translation>
    </message>
    <message>
        <source>Stereo Base</source>
        <translation>Stereobasis</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Ondrix Project (*.ondrix)</source>
        <translation>Ondrix-Projekt (*.ondrix)</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>Error saving project!</source>
        <translation>Fehler beim Speichern des Projekts!</translation>
    </message>
    <message>
        <source>Single Image</source>
        <translation>Einzelbild</translation>
    </message>
    <message>
        <source>Color Anaglyph</source>
        <translation>Farbanaglyphe</translation>
    </message>
    <message>
        <source>Grayscale Anaglyph</source>
        <translation>Graustufen-Anaglyphe</translation>
    </message>
    <message>
        <source>Height not a number.</source>
        <translation>Höhe ist keine Zahl.</translation>
    </message>
    <message>
        <source>Side images to blend must be between 0 and 100</source>
        <translation>Die Zahl der überblendeten Zwischenbilder muss zwischen 0 und 100 liegen</translation>
    </message>
    <message>
        <source>No images loaded.</source>
        <translation>Keine Bilder geladen.</translation>
    </message>
    <message>
        <source>No images enabled.</source>
        <translation>Keine Bilder aktiviert.</translation>
    </message>
    <message>
        <source>Total image width including margins cannot exceed %1 pixels.</source>
        <translation>Die gesamte Bildbreite samt Rändern darf %1 Pixel nicht überschreiten.</translation>
    </message>
    <message>
        <source>Total image height including margins cannot exceed %1 pixels.</source>
        <translation>Die gesamte Bildhöhe samt Rändern darf %1 Pixel nicht überschreiten.</translation>
    </message>
    <message>
        <source>Bokeh effect requires minimum %1 images for the choosen pitch and resolution.</source>
        <translation>Der Bokeh-Effekt erfordert für den gewählten Pitch und die gewählte Auflösung mindestens %1 Bilder.</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Beschneiden</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Innen</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Außen</translation>
    </message>
    <message>
        <source>Start pitch is mandatory.</source>
        <translation>Anfangs-Pitch ist erforderlich.</translation>
    </message>
    <message>
        <source>Start pitch is not a number.</source>
        <translation>Anfangs-Pitch ist keine Zahl.</translation>
    </message>
    <message>
        <source>Start pitch must be between 1 and 1000.</source>
        <translation>Anfangs-Pitch muss zwischen 1 und 1000 liegen.</translation>
    </message>
    <message>
        <source>End pitch is mandatory.</source>
        <translation>End-Pitch ist erforderlich.</translation>
    </message>
    <message>
        <source>End pitch is not a number.</source>
        <translation>End-Pitch ist keine Zahl.</translation>
    </message>
    <message>
        <source>End pitch must be between 1 and 1000.</source>
        <translation>End-Pitch muss zwischen 1 und 1000 liegen.</translation>
    </message>
    <message>
        <source>Width is mandatory.</source>
        <translation>Breite ist erforderlich.</translation>
    </message>
    <message>
        <source>Width is not a number.</source>
        <translation>Breite ist keine Zahl.</translation>
    </message>
    <message>
        <source>Width must be between 1 and 100.</source>
        <translation>Breite muss zwischen 1 und 100 liegen.</translation>
    </message>
    <message>
        <source>Height is mandatory.</source>
        <translation>Höhe ist erforderlich.</translation>
    </message>
    <message>
        <source>Height is not a number.</source>
        <translation>Höhe ist keine Zahl.</translation>
    </message>
    <message>
        <source>Height must be between 1 and 100.</source>
        <translation>Höhe muss zwischen 1 und 100 liegen.</translation>
    </message>
    <message>
        <source>Width must be between 1 and 4000 pixels.</source>
        <translation>Breite muss zwischen 1 und 4000 Pixel liegen.</translation>
    </message>
    <message>
        <source>Height must be between 1 and 4000 pixels.</source>
        <translation>Höhe muss zwischen 1 und 4000 Pixel liegen.</translation>
    </message>
    <message>
        <source>Interlacing distance is mandatory.</source>
        <translation>Verschachtelungsabstand ist erforderlich.</translation>
    </message>
    <message>
        <source>Interlacing distance is not a number.</source>
        <translation>Verschachtelungsabstand ist keine Zahl.</translation>
    </message>
    <message>
        <source>Interlacing distance must be between 5 and 200.</source>
        <translation>Verschachtelungsabstand muss zwischen 5 und 200 liegen.</translation>
    </message>
    <message>
        <source>Angle of view is mandatory.</source>
        <translation>Betrachtungswinkel ist erforderlich.</translation>
    </message>
    <message>
        <source>Angle of view is not a number.</source>
        <translation>Betrachtungswinkel ist keine Zahl.</translation>
    </message>
    <message>
        <source>Angle of view must be between 10 and 70.</source>
        <translation>Betrachtungswinkel muss zwischen 10 und 70 liegen.</translation>
    </message>
    <message>
        <source>Refractive index is mandatory.</source>
        <translation>Brechungsindex ist erforderlich.</translation>
    </message>
    <message>
        <source>Refractive index is not a number.</source>
        <translation>Brechungsindex ist keine Zahl.</translation>
    </message>
    <message>
        <source>Refractive index must be between 1 and 2.</source>
        <translation>Brechungsindex muss zwischen 1 und 2 liegen.</translation>
    </message>
    <message>
        <source>No interlaced image loaded.</source>
        <translation>Kein verschachteltes Bild geladen.</translation>
    </message>
    <message>
        <source>Interlaced image not found.</source>
        <translation>Verschachteltes Bild nicht gefunden.</translation>
    </message>
    <message>
        <source>Invalid interlaced image.</source>
        <translation>Ungültiges verschachteltes Bild.</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Weich</translation>
    </message>
    <message>
        <source>Piecewise</source>
        <translation>Stückweise</translation>
    </message>
    <message>
        <source>Horizontal resolution is mandatory.</source>
        <translation>Horizontale Druckauflösung ist erforderlich.</translation>
    </message>
    <message>
        <source>Horizontal resolution is not a number.</source>
        <translation>Horizontale Druckauflösung ist keine Zahl.</translation>
    </message>
    <message>
        <source>Horizontal resolution must be between 10 and 10353.</source>
        <translation>Horizontale Druckauflösung muss zwischen 10 und 10353 liegen.</translation>
    </message>
    <message>
        <source>Vertical resolution is mandatory.</source>
        <translation>Vertikale Druckauflösung ist erforderlich.</translation>
    </message>
    <message>
        <source>Vertical resolution is not a number.</source>
        <translation>Vertikale Druckauflösung ist keine Zahl.</translation>
    </message>
    <message>
        <source>Vertical resolution must be between 10 and 10353.</source>
        <translation>Vertikale Druckauflösung muss zwischen 10 und 10353 liegen.</translation>
    </message>
    <message>
        <source>Optical pitch is mandatory.</source>
        <translation>Optischer Pitch ist erforderlich.</translation>
    </message>
    <message>
        <source>Optical pitch is not a number.</source>
        <translation>Optischer Pitch ist keine Zahl.</translation>
    </message>
    <message>
        <source>Optical pitch must be between 1 and 1000.</source>
        <translation>Optischer Pitch muss zwischen 1 und 1000 liegen.</translation>
    </message>
    <message>
        <source>Width must be between %1 and 100.</source>
        <translation>Breite muss zwischen %1 und 100 liegen.</translation>
    </message>
    <message>
        <source>Height must be between %1 and 100.</source>
        <translation>Höhe muss zwischen %1 und 100 liegen.</translation>
    </message>
    <message>
        <source>Margin left/right is not a number.</source>
        <translation>Rand links/rechts ist keine Zahl.</translation>
    </message>
    <message>
        <source>Margin left/right must not be negative.</source>
        <translation>Rand links/rechts darf nicht negativ sein.</translation>
    </message>
    <message>
        <source>Margin top/bottom is not a number.</source>
        <translation>Rand oben/unten ist keine Zahl.</translation>
    </message>
    <message>
        <source>Margin top/bottom must not be negative.</source>
        <translation>Rand oben/unten darf nicht negativ sein.</translation>
    </message>
    <message>
        <source>Margin left/right leaves no room for the image.</source>
        <translation>Rand links/rechts lässt keinen Platz für das Bild.</translation>
    </message>
    <message>
        <source>Margin top/bottom leaves no room for the image.</source>
        <translation>Rand oben/unten lässt keinen Platz für das Bild.</translation>
    </message>
    <message>
        <source>JPEG Sequence</source>
        <translation>JPEG-Folge</translation>
    </message>
    <message>
        <source>PNG Sequence</source>
        <translation>PNG-Folge</translation>
    </message>
    <message>
        <source>TIFF Sequence</source>
        <translation>TIFF-Folge</translation>
    </message>
    <message>
        <source>WebM + VP8</source>
        <translation>WebM + VP8</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Interlacing</source>
        <translation>Verschachtelung</translation>
    </message>
    <message>
        <source>Processing image %1 of %2</source>
        <translation>Bild %1 von %2 wird verarbeitet</translation>
    </message>
    <message>
        <source>Tiling</source>
        <translation>Kachelung</translation>
    </message>
    <message>
        <source>Processing tile %1 of %2</source>
        <translation>Kachel %1 von %2 wird verarbeitet</translation>
    </message>
    <message>
        <source>Pitch Test</source>
        <translation>Pitch-Test</translation>
    </message>
    <message>
        <source>Generating vertical alignment bars</source>
        <translation>Senkrechte Ausrichtungsbalken werden erzeugt</translation>
    </message>
    <message>
        <source>Generating strip %1 of %2</source>
        <translation>Streifen %1 von %2 wird erzeugt</translation>
    </message>
    <message>
        <source>The print has no size.</source>
        <translation>Der Druck hat keine Größe.</translation>
    </message>
    <message>
        <source>Cannot find the image file &quot;%1&quot;.</source>
        <translation>Die Bilddatei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot read the image file &quot;%1&quot;: %2</source>
        <translation>Die Bilddatei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Not enough memory for the image file &quot;%1&quot;.</source>
        <translation>Nicht genug Speicher für die Bilddatei „%1“.</translation>
    </message>
    <message>
        <source>a chunk is longer than the file or the limit</source>
        <translation>ein Abschnitt ist länger als die Datei oder die Grenze</translation>
    </message>
</context>
<context>
    <name>RecentFilesMenu</name>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>ResetSimulationAction</name>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>SaveProjectAction</name>
    <message>
        <source>&amp;Save Project</source>
        <translation>Projekt &amp;speichern</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save project to file</source>
        <translation>Projekt in eine Datei speichern</translation>
    </message>
</context>
<context>
    <name>SaveProjectAsAction</name>
    <message>
        <source>Save Project as...</source>
        <translation>Projekt speichern unter...</translation>
    </message>
    <message>
        <source>Save project to new file</source>
        <translation>Projekt in eine neue Datei speichern</translation>
    </message>
</context>
<context>
    <name>ScreenshotAction</name>
    <message>
        <source>Screenshot</source>
        <translation>Bildschirmfoto</translation>
    </message>
    <message>
        <source>Generate a Screenshot of the Simulation</source>
        <translation>Ein Bildschirmfoto der Simulation erzeugen</translation>
    </message>
    <message>
        <source>Simulation Screenshot</source>
        <translation>Bildschirmfoto der Simulation</translation>
    </message>
    <message>
        <source>Generate Screenshot</source>
        <translation>Bildschirmfoto erzeugen</translation>
    </message>
    <message>
        <source>JPEG (*.jpg);;PNG (*.png);;TIFF files (*.tif)</source>
        <translation>JPEG (*.jpg);;PNG (*.png);;TIFF-Dateien (*.tif)</translation>
    </message>
    <message>
        <source>JPEG (*.jpg)</source>
        <translation>JPEG (*.jpg)</translation>
    </message>
    <message>
        <source>Generating Screenshot</source>
        <translation>Bildschirmfoto wird erzeugt</translation>
    </message>
    <message>
        <source>The screenshot could not be made.</source>
        <translation>Das Bildschirmfoto konnte nicht erzeugt werden.</translation>
    </message>
</context>
<context>
    <name>ScreenshotWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Erzeugen</translation>
    </message>
</context>
<context>
    <name>ScreenshotWorker</name>
    <message>
        <source>Interrupted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>The screenshot could not be rendered.</source>
        <translation>Das Bildschirmfoto konnte nicht gerendert werden.</translation>
    </message>
    <message>
        <source>Writing image to disk</source>
        <translation>Bild wird auf den Datenträger geschrieben</translation>
    </message>
    <message>
        <source>Process completed</source>
        <translation>Vorgang abgeschlossen</translation>
    </message>
    <message>
        <source>Pictures of type &quot;%1&quot; cannot be written.</source>
        <translation>Bilder vom Typ „%1“ können nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The screenshot could not be written to %1: %2</source>
        <translation>Das Bildschirmfoto konnte nicht nach %1 geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>SimulateAction</name>
    <message>
        <source>Simulate</source>
        <translation>Simulieren</translation>
    </message>
</context>
<context>
    <name>SimulationMenuBar</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>Interlaced  image...</source>
        <translation>Verschachteltes Bild...</translation>
    </message>
    <message>
        <source>Interlacing distance</source>
        <translation>Verschachtelungsabstand</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Angle of view</source>
        <translation>Betrachtungswinkel</translation>
    </message>
    <message>
        <source>° </source>
        <translation>° </translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Hide registration</source>
        <translation>Passermarken ausblenden</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>Simulieren</translation>
    </message>
</context>
<context>
    <name>SimulationRenderWidget</name>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Take a Screenshot</source>
        <translation>Ein Bildschirmfoto aufnehmen</translation>
    </message>
    <message>
        <source>Generate a Video</source>
        <translation>Ein Video erzeugen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>SimulationVideoAction</name>
    <message>
        <source>Video...</source>
        <translation>Video...</translation>
    </message>
    <message>
        <source>Generate a Video of the Simulation</source>
        <translation>Ein Video der Simulation erzeugen</translation>
    </message>
    <message>
        <source>Simulation Video</source>
        <translation>Video der Simulation</translation>
    </message>
    <message>
        <source>JPEG (*.jpg)</source>
        <translation>JPEG (*.jpg)</translation>
    </message>
    <message>
        <source>PNG (*.png)</source>
        <translation>PNG (*.png)</translation>
    </message>
    <message>
        <source>TIFF (*.tif)</source>
        <translation>TIFF (*.tif)</translation>
    </message>
    <message>
        <source>WebM (*.webm)</source>
        <translation>WebM (*.webm)</translation>
    </message>
    <message>
        <source>Generate Video</source>
        <translation>Video erzeugen</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more picture(s) of this sequence already exist.
Do you want to replace them?</source>
        <translation>
            <numerusform>%1 und %n weiteres Bild dieser Folge sind bereits vorhanden.
Möchten Sie sie ersetzen?</numerusform>
            <numerusform>%1 und %n weitere Bilder dieser Folge sind bereits vorhanden.
Möchten Sie sie ersetzen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Generating Video</source>
        <translation>Video wird erzeugt</translation>
    </message>
    <message>
        <source>The video could not be made.</source>
        <translation>Das Video konnte nicht erzeugt werden.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>%1 cannot be removed.</source>
        <translation>%1 kann nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>SimulationVideoViewModelValidator</name>
    <message>
        <source>Frames must be at least 1: the automatic sweep has none at this angle of view and distance.</source>
        <translation>Es muss mindestens 1 Einzelbild geben: Der automatische Schwenk hat bei diesem Betrachtungswinkel und Abstand keines.</translation>
    </message>
    <message>
        <source>Frames is mandatory.</source>
        <translation>Die Zahl der Einzelbilder ist erforderlich.</translation>
    </message>
    <message>
        <source>Frames not an integer.</source>
        <translation>Die Zahl der Einzelbilder ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>Frames must be between 1 and 100.</source>
        <translation>Die Zahl der Einzelbilder muss zwischen 1 und 100 liegen.</translation>
    </message>
</context>
<context>
    <name>SimulationVideoWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Einzelbilder</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Back and forth</source>
        <translation>Hin und zurück</translation>
    </message>
    <message>
        <source>No flipping</source>
        <translation>Ohne Umspringen</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Erzeugen</translation>
    </message>
</context>
<context>
    <name>SimulationVideoWorker</name>
    <message>
        <source>A frame of the video could not be rendered.</source>
        <translation>Ein Einzelbild des Videos konnte nicht gerendert werden.</translation>
    </message>
    <message>
        <source>Initialization</source>
        <translation>Initialisierung</translation>
    </message>
    <message>
        <source>Rendering image %1 of %2</source>
        <translation>Bild %1 von %2 wird gerendert</translation>
    </message>
    <message>
        <source>Final stage</source>
        <translation>Abschluss</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Process completed</source>
        <translation>Vorgang abgeschlossen</translation>
    </message>
</context>
<context>
    <name>StereoBaseCalculatorWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Angle of View</source>
        <translation>Betrachtungswinkel</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Target Distance</source>
        <translation>Motiventfernung</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Stereo Base</source>
        <translation>Stereobasis</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Berechnen</translation>
    </message>
</context>
<context>
    <name>StereoFrame</name>
    <message>
        <source>The left and right pictures of the stereo pair differ in size (%1 x %2 and %3 x %4).</source>
        <translation>Das linke und das rechte Bild des Stereopaars sind verschieden groß (%1 x %2 und %3 x %4).</translation>
    </message>
    <message>
        <source>Generating image...</source>
        <translation>Bild wird erzeugt...</translation>
    </message>
    <message>
        <source>Denoising image...</source>
        <translation>Bild wird entrauscht...</translation>
    </message>
    <message>
        <source>Generating left image...</source>
        <translation>Linkes Bild wird erzeugt...</translation>
    </message>
    <message>
        <source>Generating right image...</source>
        <translation>Rechtes Bild wird erzeugt...</translation>
    </message>
    <message>
        <source>Denoising left image...</source>
        <translation>Linkes Bild wird entrauscht...</translation>
    </message>
    <message>
        <source>Denoising right image...</source>
        <translation>Rechtes Bild wird entrauscht...</translation>
    </message>
</context>
<context>
    <name>TransitionCurveWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Scharf</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Weich</translation>
    </message>
</context>
<context>
    <name>UserGuideAction</name>
    <message>
        <source>User Guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Open the user guide</source>
        <translation>Das Benutzerhandbuch öffnen</translation>
    </message>
    <message>
        <source>Ondrix User Guide</source>
        <translation>Ondrix-Benutzerhandbuch</translation>
    </message>
</context>
<context>
    <name>UserGuideWidget</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
</context>
<context>
    <name>VideoEncoder</name>
    <message>
        <source>Encoding</source>
        <translation>Kodieren</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>In den Ordner %1 kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>ViewsAction</name>
    <message>
        <source>Views from Stereo Pair...</source>
        <translation>Ansichten aus Stereopaar...</translation>
    </message>
    <message>
        <source>Make the sequence&apos;s views from a left and a right picture</source>
        <translation>Die Ansichten der Folge aus einem linken und einem rechten Bild erzeugen</translation>
    </message>
    <message>
        <source>Views from Depth Map...</source>
        <translation>Ansichten aus Tiefenkarte...</translation>
    </message>
    <message>
        <source>Make the sequence&apos;s views from a picture and its depth map</source>
        <translation>Die Ansichten der Folge aus einem Bild und seiner Tiefenkarte erzeugen</translation>
    </message>
    <message>
        <source>Views from Stereo Pair</source>
        <translation>Ansichten aus Stereopaar</translation>
    </message>
    <message>
        <source>Views from Depth Map</source>
        <translation>Ansichten aus Tiefenkarte</translation>
    </message>
    <message>
        <source>The views could not be made.</source>
        <translation>Die Ansichten konnten nicht erzeugt werden.</translation>
    </message>
</context>
<context>
    <name>ViewsJob</name>
    <message>
        <source>The number of views must be between %1 and %2.</source>
        <translation>Die Zahl der Ansichten muss zwischen %1 und %2 liegen.</translation>
    </message>
    <message>
        <source>%1 view files were given for %2 views.</source>
        <translation>Für %2 Ansichten wurden %1 Ansichtsdateien angegeben.</translation>
    </message>
    <message>
        <source>How far the views go beyond the pair must be between 0 and %1%.</source>
        <translation>Wie weit die Ansichten über das Paar hinausreichen, muss zwischen 0 und %1 % liegen.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be read.</source>
        <translation>Das Bild „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The pictures differ in size: &quot;%1&quot; is %2 x %3 pixels, &quot;%4&quot; is %5 x %6 pixels.</source>
        <translation>Die Bilder sind verschieden groß: „%1“ hat %2 × %3 Pixel, „%4“ hat %5 × %6 Pixel.</translation>
    </message>
    <message>
        <source>The still grey level must be between 0% and 100%.</source>
        <translation>Die still stehende Graustufe muss zwischen 0 % und 100 % liegen.</translation>
    </message>
    <message>
        <source>The parallax must be between 0 and %1 pixels (the picture&apos;s width).</source>
        <translation>Die Parallaxe muss zwischen 0 und %1 Pixeln liegen (der Breite des Bildes).</translation>
    </message>
    <message>
        <source>The depth map &quot;%1&quot; cannot be read.</source>
        <translation>Die Tiefenkarte „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>A view has no file name.</source>
        <translation>Eine Ansicht hat keinen Dateinamen.</translation>
    </message>
    <message>
        <source>Two views would be written to &quot;%1&quot;.</source>
        <translation>Zwei Ansichten würden nach „%1“ geschrieben.</translation>
    </message>
    <message>
        <source>The view file &quot;%1&quot; cannot be written.</source>
        <translation>Die Ansichtsdatei „%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; is %2 x %3 pixels: views can be made from at most %4 million pixels.</source>
        <translation>Das Bild „%1“ hat %2 x %3 Pixel: Ansichten lassen sich aus höchstens %4 Millionen Pixeln erzeugen.</translation>
    </message>
    <message>
        <source>The depth map &quot;%1&quot; is %2 x %3 pixels: views can be made from at most %4 million pixels.</source>
        <translation>Die Tiefenkarte „%1“ hat %2 x %3 Pixel: Ansichten lassen sich aus höchstens %4 Millionen Pixeln erzeugen.</translation>
    </message>
</context>
<context>
    <name>ViewsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Left picture</source>
        <translation>Linkes Bild</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Right picture</source>
        <translation>Rechtes Bild</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Depth map</source>
        <translation>Tiefenkarte</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Ansichten</translation>
    </message>
    <message>
        <source>Beyond each end</source>
        <translation>Über jedes Ende hinaus</translation>
    </message>
    <message>
        <source>% of the baseline</source>
        <translation>% der Basis</translation>
    </message>
    <message>
        <source>Largest parallax</source>
        <translation>Größte Parallaxe</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Still grey level</source>
        <translation>Still stehende Graustufe</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Folge</translation>
    </message>
    <message>
        <source>Replace the sequence</source>
        <translation>Die Folge ersetzen</translation>
    </message>
    <message>
        <source>Append to the sequence</source>
        <translation>An die Folge anhängen</translation>
    </message>
    <message>
        <source>Align when needed</source>
        <translation>Bei Bedarf ausrichten</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Erzeugen</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>JPEG (quality 95)</source>
        <translation>JPEG (Qualität 95)</translation>
    </message>
    <message>
        <source>Views from Stereo Pair</source>
        <translation>Ansichten aus Stereopaar</translation>
    </message>
    <message>
        <source>Views from Depth Map</source>
        <translation>Ansichten aus Tiefenkarte</translation>
    </message>
    <message>
        <source>Images (*.jpg *.jpeg *.png *.tif *.tiff)</source>
        <translation>Bilder (*.jpg *.jpeg *.png *.tif *.tiff)</translation>
    </message>
    <message>
        <source>Folder of the views</source>
        <translation>Ordner der Ansichten</translation>
    </message>
    <message>
        <source>Choose the left picture.</source>
        <translation>Wählen Sie das linke Bild.</translation>
    </message>
    <message>
        <source>Choose the right picture.</source>
        <translation>Wählen Sie das rechte Bild.</translation>
    </message>
    <message>
        <source>Choose the picture.</source>
        <translation>Wählen Sie das Bild.</translation>
    </message>
    <message>
        <source>Choose the depth map.</source>
        <translation>Wählen Sie die Tiefenkarte.</translation>
    </message>
    <message>
        <source>Enter the number of views.</source>
        <translation>Geben Sie die Zahl der Ansichten ein.</translation>
    </message>
    <message>
        <source>Enter how far the views go beyond each end.</source>
        <translation>Geben Sie ein, wie weit die Ansichten über jedes Ende hinausreichen.</translation>
    </message>
    <message>
        <source>Enter the largest parallax.</source>
        <translation>Geben Sie die größte Parallaxe ein.</translation>
    </message>
    <message>
        <source>Enter the grey level that stays still.</source>
        <translation>Geben Sie die Graustufe ein, die still steht.</translation>
    </message>
    <message>
        <source>Choose the folder of the views.</source>
        <translation>Wählen Sie den Ordner der Ansichten.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>%1
Scale the right picture to the size of the left one?</source>
        <translation>%1
Das rechte Bild auf die Größe des linken skalieren?</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more view(s) already exist.
Do you want to replace them?</source>
        <translation>
            <numerusform>%1 und %n weitere Ansicht sind bereits vorhanden.
Möchten Sie sie ersetzen?</numerusform>
            <numerusform>%1 und %n weitere Ansichten sind bereits vorhanden.
Möchten Sie sie ersetzen?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ViewsWorker</name>
    <message>
        <source>Reading the pictures</source>
        <translation>Die Bilder werden gelesen</translation>
    </message>
    <message>
        <source>Aligning the pair</source>
        <translation>Das Paar wird ausgerichtet</translation>
    </message>
    <message>
        <source>The pictures are not aligned: they are %1 pixels apart vertically (at most %2 allowed).</source>
        <translation>Die Bilder sind nicht ausgerichtet: Sie liegen senkrecht %1 Pixel auseinander (höchstens %2 erlaubt).</translation>
    </message>
    <message>
        <source>Matching the pair</source>
        <translation>Das Paar wird abgeglichen</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;.</source>
        <translation>„%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Making view %1 of %2</source>
        <translation>Ansicht %1 von %2 wird erzeugt</translation>
    </message>
    <message>
        <source>Making the views failed: %1</source>
        <translation>Das Erzeugen der Ansichten ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Checking the pictures</source>
        <translation>Die Bilder werden geprüft</translation>
    </message>
    <message>
        <source>Writing the views</source>
        <translation>Die Ansichten werden geschrieben</translation>
    </message>
    <message>
        <source>The views cannot be written: %1</source>
        <translation>Die Ansichten können nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Process completed</source>
        <translation>Vorgang abgeschlossen</translation>
    </message>
</context>
<context>
    <name>WaitingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>Schaltfläche</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>WebmVideoEncoder</name>
    <message>
        <source>A video of %1 x %2 pixels at %3 frames per second cannot be made.</source>
        <translation>Ein Video von %1 x %2 Pixeln mit %3 Bildern pro Sekunde kann nicht erzeugt werden.</translation>
    </message>
    <message>
        <source>The work folder %1 cannot be made.</source>
        <translation>Der Arbeitsordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>No temporary file can be made in %1.</source>
        <translation>In %1 kann keine temporäre Datei angelegt werden.</translation>
    </message>
    <message>
        <source>Encoding video</source>
        <translation>Video wird kodiert</translation>
    </message>
    <message>
        <source>The WebM writer is not available.</source>
        <translation>Der WebM-Schreiber ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>The VP8 encoder is not available.</source>
        <translation>Der VP8-Kodierer ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Not enough memory to encode the video.</source>
        <translation>Nicht genug Speicher zum Kodieren des Videos.</translation>
    </message>
    <message>
        <source>The VP8 encoder cannot be opened.</source>
        <translation>Der VP8-Kodierer kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The WebM file cannot be started.</source>
        <translation>Die WebM-Datei kann nicht begonnen werden.</translation>
    </message>
    <message>
        <source>The frame cannot be converted for the video.</source>
        <translation>Das Einzelbild kann nicht für das Video umgewandelt werden.</translation>
    </message>
    <message>
        <source>The VP8 encoder failed.</source>
        <translation>Der VP8-Kodierer ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The video cannot be written (the disk may be full).</source>
        <translation>Das Video kann nicht geschrieben werden (der Datenträger ist vielleicht voll).</translation>
    </message>
    <message>
        <source>The frames for the way back cannot be kept (the disk may be full).</source>
        <translation>Die Einzelbilder für den Rückweg können nicht aufbewahrt werden (der Datenträger ist vielleicht voll).</translation>
    </message>
    <message>
        <source>The frames for the way back cannot be read.</source>
        <translation>Die Einzelbilder für den Rückweg können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The video was not started.</source>
        <translation>Das Video wurde nicht begonnen.</translation>
    </message>
    <message>
        <source>There is no frame to encode.</source>
        <translation>Es gibt kein Einzelbild zum Kodieren.</translation>
    </message>
    <message>
        <source>Encoding the way back</source>
        <translation>Der Rückweg wird kodiert</translation>
    </message>
    <message>
        <source>The WebM file cannot be finished.</source>
        <translation>Die WebM-Datei kann nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>Video written</source>
        <translation>Video geschrieben</translation>
    </message>
    <message>
        <source>%1 cannot be written (the disk may be full).</source>
        <translation>%1 kann nicht geschrieben werden (der Datenträger ist vielleicht voll).</translation>
    </message>
</context>
<context>
    <name>Worker</name>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Load then given project file</source>
        <translation>Die angegebene Projektdatei laden</translation>
    </message>
    <message>
        <source>Display log on console</source>
        <translation>Protokoll auf der Konsole ausgeben</translation>
    </message>
    <message>
        <source>Set default locale</source>
        <translation>Standard-Gebietsschema festlegen</translation>
    </message>
</context>
<context>
    <name>project</name>
    <message>
        <source>Project file to open.</source>
        <translation>Zu öffnende Projektdatei.</translation>
    </message>
</context>
</TS>
